/*
 * Fills the text forms with a declaration's data and sends each selected sheet to the spooler.
 * Both forms are read and checked before the first job, so a damaged one cannot leave a
 * half-printed declaration. One derived area is shared by all sheets: the general texts are set
 * once, while weights, sheet fields and totals are replaced as the goods items are walked. The
 * main sheet comes first, because the additional sheets overwrite the sheet fields prepared for
 * sheet 1.
 */
#include "printing/text_form_print.hpp"

#include <algorithm>

#include "printing/derived_texts.hpp"
#include "printing/form_checksum.hpp"
#include "printing/printer_output.hpp"
#include "printing/text_forms.hpp"

namespace gtd::output {

namespace {

constexpr std::uint16_t kOneOfOneSetting = 8, kNetWeightSetting = 6;
constexpr std::size_t kTopOffsetByte = 2;  // n of the ESC J n that opens an overprint form

struct TextPrint {
    Host& host;
    const PrinterSetup& setup;
    const SheetSelection& selection;
    const DeclarationSheets& declaration;
    std::uint16_t document;
    DerivedArea area;
    bool refused = false;

    FieldSources sources(const formats::GoodsItemRecord& item) const {
        return {declaration.header, item, area};
    }

    void derive_item(const formats::GoodsItemRecord& item) {
        set_weight_texts(area, declaration.header, item, setup.net_weight,
                         host.setting_is_yes(kNetWeightSetting) == 1);
    }

    // A sheet the spooler refused ends the print: the rest would be refused alike.
    void submit(TextForm& form, SheetKind kind) {
        // After a refusal the item loop still runs on, but nothing more is submitted.
        if (refused) return;
        // The download file must reach a laser printer ahead of the data it belongs to; if it is
        // refused, the data is not sent either.
        if (setup.laser() && !setup.overprint)
            refused = !print_file(host, download_file_path(setup, kind), document);
        // The offset is patched into a copy, so the form keeps its own bytes for the next sheet.
        std::vector<std::uint8_t> bytes = form.sheet;
        if (setup.overprint && !setup.laser() && bytes.size() > kTopOffsetByte)
            bytes[kTopOffsetByte] = setup.top_offset;
        if (!refused) refused = !print_bytes(host, bytes, document);
    }

    void main_sheet(TextForm& form) {
        // The checksum and the weight texts have to be in the area before the lists are applied,
        // since the area is one of the sources the lists draw on.
        const auto checksum = form_checksum(host, declaration.header, declaration.items);
        std::copy(checksum.begin(), checksum.end(), derived(area, "crc").begin());
        const auto& first = declaration.items.front();
        derive_item(first);
        apply_list(form, main_list::line_spacing, sources(first));
        apply_list(form, main_list::fields, sources(first));
        submit(form, SheetKind::main);
    }

    // Blanks over every slot's places, then the cross-out marks: a slot without an item
    // keeps them.
    static void clear_slots(TextForm& form) {
        // The loop covers lists 1 to 3, one for each slot, and stops before the totals list.
        for (std::size_t list = additional_list::first_slot; list < additional_list::totals; ++list)
            for (const auto& c : form.lists[list])
                std::fill_n(form.sheet.begin() + c.target, c.length, formats::kBlank);
    }

    void additional_sheets(TextForm& form) {
        const auto& items = declaration.items;
        const auto& first = items.front();
        apply_list(form, additional_list::currency, sources(first));
        apply_list(form, additional_list::common, sources(first));
        // Item 1 is on the main sheet, so a declaration with one item gets no additional sheet.
        // Items of unselected sheets are walked as well; the selection is tested just before a
        // sheet is sent.
        for (std::size_t g = 2; g <= items.size(); ++g) {
            // Items 2, 3 and 4 take slots 0, 1 and 2 of sheet 2; item 5 opens sheet 3 at slot 0.
            const unsigned slot = slot_of_goods_item(static_cast<unsigned>(g));
            const unsigned sheet = sheet_of_goods_item(static_cast<unsigned>(g));
            const auto& item = items[g - 1];
            // Slot 0 starts a sheet: the same form is reused, so the totals and the slots of the
            // previous sheet must go before the new item is written.
            if (slot == 0) {
                set_sheet_fields(area, sheet, declaration.header, items.size(),
                                 host.setting_is_yes(kOneOfOneSetting) == 1);
                clear_totals(area);
                clear_slots(form);
                apply_list(form, additional_list::cross_outs, sources(item));
            }
            derive_item(item);
            add_to_totals(area, item);
            apply_list(form, additional_list::first_slot + slot, sources(item));
            // A sheet is complete at its third slot or at the last item. With five items, sheet 3
            // goes out after slot 0, its other two slots still crossed out. The totals are written
            // at this point because they cover the sheet's items only now.
            if ((slot == 2 || g == items.size()) && selection.selected(sheet)) {
                apply_list(form, additional_list::totals, sources(item));
                submit(form, SheetKind::additional);
            }
        }
    }
};

// The highest list numbers in use are 1 and 6, so the main form needs at least two lists and the
// additional form seven. Lists are picked by number later on, and clear_slots does so without a
// test.
bool forms_complete(const TextForm& main, const TextForm& additional) {
    return main.lists.size() > main_list::fields &&
           additional.lists.size() > additional_list::currency;
}

}  // namespace

Printed print_text_forms(Host& host, const PrinterSetup& setup, const SheetSelection& selection,
                         const DeclarationSheets& declaration) {
    // Both sheet kinds take the first item, so an empty declaration must end here; it counts as
    // spooled although no job was made.
    if (declaration.items.empty()) return Printed::spooled;
    auto main = read_text_form(host, text_form_path(setup, SheetKind::main));
    auto additional = read_text_form(host, text_form_path(setup, SheetKind::additional));
    if (!main || !additional || !forms_complete(*main, *additional)) return Printed::not_printed;

    TextPrint print{host,
                    setup,
                    selection,
                    declaration,
                    declaration_number(declaration.header),
                    new_derived_area(setup)};
    set_currency_label(print.area, declaration.header);
    set_party_block(print.area, declaration.header, declaration.items.size());
    set_duty_code(print.area, declaration.header);
    set_sheet_fields(print.area, 1, declaration.header, declaration.items.size(),
                     host.setting_is_yes(kOneOfOneSetting) == 1);
    if (selection.selected(1)) print.main_sheet(*main);
    print.additional_sheets(*additional);
    return print.refused ? Printed::refused : Printed::spooled;
}

}  // namespace gtd::output
