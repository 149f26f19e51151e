/*
 * Binds keys of the form to actions through one constant table, which find_form_key searches for
 * the caller. The caller runs the row's action with the editor and the row itself, so one action
 * can serve several keys and read its path, program or key code from the row. An action does its
 * work through the host, a hook or a launcher and then ends in stay(), which sets the editor's
 * resume_edit flag; only the ending action returns the editor's own finish() step instead. Actions
 * that give the whole screen to something else call after_program() before that, so the form is
 * shown again.
 */
#include "programs/declar/form_keys.hpp"

#include <algorithm>
#include <array>

#include "formats/declaration_goods_item.hpp"
#include "formats/dictionary_paths.hpp"
#include "kit/launchers.hpp"
#include "kit/program_files.hpp"
#include "kit/screen_routines.hpp"
#include "kit/tool_keys.hpp"
#include "programs/declar/editor_texts.hpp"
#include "programs/declar/electronic_copy_job.hpp"
#include "programs/declar/file_store.hpp"
#include "programs/declar/form_editor_hooks.hpp"
#include "programs/declar/rate_card.hpp"

namespace gtd::editor {

namespace {

namespace dictionary_path = formats::dictionary_path;

namespace program = common::program_file;
using formats::kGoodsItem;

constexpr std::string_view kFormHelpTopic = "edihelp";
// Help topics go to the host as a key of exactly this many bytes, filled up with blanks.
constexpr std::size_t kHelpTopicWidth = 12;
// The calculator's result in the exchange buffer.
constexpr std::size_t kCalculatorResult = 18;
// The rate card's block: the nine code digits at bytes 3-11.

ByteSpan bytes_of(std::string_view s) {
    // The bytes are viewed, not copied, so the text must outlive the call. The arguments passed
    // here come from the constexpr key table, whose strings last for the whole run.
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The key is filled with blanks first and the topic is laid over its start: "edihelp" gives seven
// letters and five blanks. A topic longer than twelve characters is cut, so the copy cannot run
// past the array.
void show_help(Host& host, std::string_view topic) {
    std::array<std::uint8_t, kHelpTopicWidth> key;
    key.fill(' ');
    std::copy_n(topic.begin(), std::min(topic.size(), key.size()), key.begin());
    host.help(key);
}

// The form stays as it was: editing goes back to the field with the cursor where it was.
common::Step stay(FormEditor& editor) {
    editor.resume_edit = true;
    return common::Step::go_on;
}

common::Step form_help(FormEditor& editor, const FormKey&) {
    show_help(editor.host, kFormHelpTopic);
    return stay(editor);
}

common::Step field_help(FormEditor& editor, const FormKey&) {
    // Several fields have no topic, the parts of box 1 for example; for them the key shows nothing
    // and editing simply goes on.
    if (!editor.current_field().help_topic.empty())
        show_help(editor.host, editor.current_field().help_topic);
    return stay(editor);
}

common::Step lookup(FormEditor& editor, const FormKey&) {
    // A field without a lookup kind has no list to choose from, so the hook is not called for it.
    if (editor.current_field().lookup != formats::LookupKind::none)
        hook::choose_for_field(editor, editor.current_field());
    return stay(editor);
}

// A tool of the host; after the DOS shell, which takes the whole screen, the form is shown
// again.
template <common::Tool T>
common::Step tool(FormEditor& editor, const FormKey&) {
    common::run_tool(editor.host, T);
    // The tool is a template parameter, so each instance has the plain signature the key table
    // needs and this test is settled per instance. Other tools return straight to the field
    // without the form being shown again.
    if (T == common::Tool::dos_shell) editor.after_program();
    return stay(editor);
}

// The result goes into the field when it is not all blank, as much as the field is wide.
common::Step calculator(FormEditor& editor, const FormKey&) {
    common::run_tool(editor.host, common::Tool::calculator);
    // Zeroed beforehand, so bytes the exchange buffer does not fill count as blank in the test
    // below.
    std::array<std::uint8_t, kCalculatorResult> result{};
    editor.host.exchange_get(result);
    // Both spaces and zero bytes count as empty. Without this test, leaving the calculator with no
    // result would overwrite the field with blanks.
    const bool blank =
        std::all_of(result.begin(), result.end(), [](std::uint8_t b) { return b == ' ' || !b; });
    // The calculator can be opened on any field, but its result is written only where the current
    // mark allows editing.
    if (!blank && is_editable(editor.current_mark())) {
        auto text = editor.text_of(editor.current_field());
        // Copies from the left, up to the shorter of the two lengths: a field 12 wide takes the
        // first 12 of the 18 bytes, while one 30 wide has only its first 18 characters replaced.
        // Leaving the field is not triggered here; editing goes on in it.
        std::copy_n(result.begin(),
                    std::min<std::size_t>(result.size(), editor.current_field().width),
                    text.begin());
        editor.show_fields();
    }
    return stay(editor);
}

common::Step rate_card(FormEditor& editor, const FormKey&) {
    // The card is drawn from the work item, the goods item that screen 2 displays, so on screens 1
    // and 3 the key does nothing.
    if (editor.screen != 2) return stay(editor);
    show_rate_card(editor.host, editor.session.declaration.work_item);
    return stay(editor);
}

common::Step print_menu(FormEditor& editor, const FormKey&) {
    hook::print_menu(editor);
    return stay(editor);
}

common::Step electronic_copy(FormEditor& editor, const FormKey&) {
    // A failure is only reported; the operator stays in the form with the declaration still in the
    // session and can try again.
    if (const auto failed = electronic_copy_of_form(editor); failed != dos::error::none)
        report_save_failure(editor.session, failed);
    return stay(editor);
}

common::Step declaration_check(FormEditor& editor, const FormKey&) {
    hook::declaration_check(editor);
    return stay(editor);
}

common::Step goods_summary(FormEditor& editor, const FormKey&) {
    hook::goods_summary(editor);
    return stay(editor);
}

common::Step jump(FormEditor& editor, const FormKey&) {
    hook::jump_to_goods_item(editor);
    return stay(editor);
}

common::Step delete_item(FormEditor& editor, const FormKey&) {
    hook::delete_goods_item(editor);
    return stay(editor);
}

common::Step end(FormEditor& editor, const FormKey&) {
    // The one action that does not go through stay(): finish() decides whether the form is left,
    // and its step is passed on unchanged.
    return editor.finish();
}

// A program of the suite, nested; the form comes back as it was.
common::Step start_program(FormEditor& editor, const FormKey& entry) {
    // The cursor is hidden before control passes to the nested program; after_program() must
    // follow the run, since the program has drawn over the form.
    common::hide_cursor(editor.host.video());
    editor.host.run_program(entry.argument);
    editor.after_program();
    return stay(editor);
}

// The link program runs without the form's key labels.
common::Step link_program(FormEditor& editor, const FormKey& entry) {
    // Saving has to come before clearing, or the restore after the run would bring back empty
    // labels. The labels are back before after_program() shows the form again.
    editor.host.save_key_labels();
    editor.host.clear_key_labels();
    editor.host.run_program(entry.argument);
    editor.host.restore_key_labels();
    editor.after_program();
    return stay(editor);
}

common::Step settings_editor(FormEditor& editor, const FormKey& entry) {
    common::hide_cursor(editor.host.video());
    common::launch_settings_editor(editor.host, bytes_of(entry.argument));
    editor.after_program();
    return stay(editor);
}

common::Step record_editor(FormEditor& editor, const FormKey& entry) {
    common::hide_cursor(editor.host.video());
    common::launch_record_editor(editor.host, bytes_of(entry.argument));
    editor.after_program();
    return stay(editor);
}

common::Step nomenclature_browser(FormEditor& editor, const FormKey& entry) {
    common::hide_cursor(editor.host.video());
    common::launch_nomenclature_browser(editor.host, bytes_of(entry.argument));
    editor.after_program();
    return stay(editor);
}

// The print parameters changed: the printer is derived anew from a cleared printer word.
common::Step printer_parameters(FormEditor& editor, const FormKey& entry) {
    // Reuses the settings action with this row's path, including its redisplay of the form; the
    // step it returns is dropped because stay() is returned again below.
    settings_editor(editor, entry);
    auto block = editor.host.printer_block();
    // Clears only the first two bytes, the printer word, and leaves the rest of the block alone.
    // The minimum keeps the fill inside a block shorter than two bytes.
    std::fill_n(block.begin(), std::min<std::size_t>(2, block.size()), std::uint8_t{0});
    return stay(editor);
}

common::Step outside_command(FormEditor& editor, const FormKey&) {
    common::run_outside_command(editor.host);
    editor.after_program();
    return stay(editor);
}

common::Step spool_cancel(FormEditor& editor, const FormKey&) {
    editor.host.spool_cancel();
    return stay(editor);
}

common::Step spool_status(FormEditor& editor, const FormKey&) {
    editor.host.spool_status();
    return stay(editor);
}

common::Step print_shortcut(FormEditor& editor, const FormKey& entry) {
    // Five Ctrl letters, P, D, T, L and F, share this action, so the key code from the row is what
    // tells the hook which one was pressed.
    hook::print_shortcut(editor, entry.key);
    return stay(editor);
}

using key::alt_f;
using key::ctrl_f;
using key::f;

// Alt-F11 and Alt-F12 (host function 07h with AX = 5 and 3) have no action in this host.
constexpr FormKey kFormKeys[] = {
    {f(1), form_help, {}},
    {f(2), lookup, {}},
    {f(3), tool<common::Tool::calendar>, {}},
    {f(4), calculator, {}},
    {f(5), print_menu, {}},
    {f(6), rate_card, {}},
    {f(7), electronic_copy, {}},
    {f(8), declaration_check, {}},
    {f(9), goods_summary, {}},
    {f(10), end, {}},
    {key::Esc, end, {}},
    {ctrl_f(1), field_help, {}},
    {ctrl_f(2), start_program, program::notepad},
    {ctrl_f(3), link_program, program::link_program},
    {ctrl_f(4), jump, {}},
    {ctrl_f(5), settings_editor, "cnf\\modem.cnf"},
    {ctrl_f(6), tool<common::Tool::typewriter>, {}},
    {ctrl_f(7), delete_item, {}},
    {ctrl_f(8), tool<common::Tool::dos_shell>, {}},
    {ctrl_f(9), start_program, program::law_texts},
    {ctrl_f(10), record_editor, dictionary_path::countries},
    {alt_f(1), record_editor, dictionary_path::payment_accounts},
    {alt_f(2), record_editor, dictionary_path::currencies},
    {alt_f(3), nomenclature_browser, dictionary_path::nomenclature},
    {alt_f(4), record_editor, dictionary_path::banks},
    {alt_f(5), record_editor, dictionary_path::warehouses},
    {alt_f(6), record_editor, dictionary_path::customs_offices},
    {alt_f(7), start_program, program::rate_editor},
    {alt_f(8), record_editor, dictionary_path::phones},
    {alt_f(9), record_editor, dictionary_path::procedure_fees},
    {alt_f(10), record_editor, dictionary_path::print_corrections},
    {f(11), record_editor, dictionary_path::representatives},
    {ctrl_f(11), tool<common::Tool::windows>, {}},
    {ctrl_f(12), outside_command, {}},
    {key::CtrlE, printer_parameters, "cnf\\prnpar.cnf"},
    {key::ctrl_letter('p'), print_shortcut, {}},
    {key::ctrl_letter('d'), print_shortcut, {}},
    {key::ctrl_letter('t'), print_shortcut, {}},
    {key::ctrl_letter('l'), print_shortcut, {}},
    {key::ctrl_letter('f'), print_shortcut, {}},
    {key::ctrl_letter('q'), spool_cancel, {}},
    {key::ctrl_letter('w'), spool_status, {}},
};

}  // namespace

// The result points into a table with static storage, so the caller may keep it but does not own
// it.
const FormKey* find_form_key(key::Code k) {
    return common::find_key_row(std::span<const FormKey>(kFormKeys), k);
}

}  // namespace gtd::editor
