/*
 * Paints a form screen in layers: the stored picture, the function-key line, then each field from
 * the bytes of its record. A field's colour follows its mark, and an unused field is filled with a
 * marker in place of its text. A single field is repainted by the same routine the full screen
 * uses. Nothing is kept between calls: the FormView brings the screen number, the marks and the
 * records.
 */
#include "programs/declar/form_display.hpp"

#include <algorithm>

#include "programs/declar/form_fields.hpp"
#include "programs/declar/form_keys.hpp"

namespace gtd::editor {

namespace {

// Label k (1-10) of row 24 begins at this column, after its key number.
constexpr int label_column(int k) {
    // Label 1 covers columns 1 to 6 and label 2 columns 9 to 14, so columns 7 and 8 between them
    // keep the key-line attribute.
    return 8 * (k - 1) + 1;
}
constexpr int kLabelWidth = 6;
constexpr int kLabelCount = 10;

bool is_ecu_rate(int screen, const formats::FieldDescriptor& field) {
    // Header and goods item offsets are counted separately, so the record kind must match as well
    // as the offset.
    return screen == 2 && field.record == formats::RecordKind::header &&
           field.offset == formats::kHeader.ecu_rate.offset;
}

std::uint8_t field_attribute(Host& host, int screen, const formats::FieldDescriptor& field,
                             FieldMark m) {
    std::uint16_t index = form_colour::shown;
    // The not-used state is tested first and wins over an editable mark.
    if (m.state == formats::field_state::not_used)
        index = form_colour::not_used;
    else if (m.mark == formats::field_mark::editable)
        index = is_ecu_rate(screen, field) ? form_colour::editable_ecu_rate : form_colour::editable;
    return host.colour(form_colour::group, index);
}

void show_key_line(Host& host) {
    auto& video = host.video();
    video.put(0, formats::kKeyLineRow, kPlainKeyLabels, kKeyLineAttribute);
    const std::uint8_t labels = host.colour(form_colour::group, form_colour::key_labels);
    for (int k = 1; k <= kLabelCount; ++k)
        for (int c = label_column(k); c < label_column(k) + kLabelWidth; ++c)
            video.at(c, formats::kKeyLineRow).attr = labels;
}

}  // namespace

void show_form_field(Host& host, const FormView& view, std::size_t i) {
    auto fields = form_fields(view.screen);
    // An index past the fields or past the marks paints nothing.
    if (i >= fields.size() || i >= view.marks.size()) return;
    const auto& field = fields[i];
    const FieldMark m = view.marks[i];
    const std::uint8_t attr = field_attribute(host, view.screen, field, m);
    // Both record pointers are dereferenced whichever record the field lies in, so neither may be
    // null.
    auto text = field_text(field, *view.header, *view.goods_item);
    auto& video = host.video();
    for (int line = 0; line < field.lines; ++line) {
        const int row = field.row + line;
        if (row >= formats::kScreenRows) break;
        if (m.state == formats::field_state::not_used) {
            // The right edge is inclusive and clipped to the screen: width 6 at column 10 fills
            // columns 10 to 15.
            const int right = std::min(field.column + field.width, formats::kScreenColumns) - 1;
            video.fill(field.column, row, right, row, screen::Cell{view.not_used_marker, attr});
        } else {
            video.put(field.column, row,
                      text.subspan(static_cast<std::size_t>(line) * field.width, field.width),
                      attr);
        }
    }
}

void show_form_screen(Host& host, const FormView& view) {
    auto& video = host.video();
    const std::uint8_t attr = host.colour(form_colour::group, form_colour::picture);
    const auto picture = formats::screen_picture(view.screen);
    for (int row = 0; row < formats::kKeyLineRow; ++row)
        video.put(0, row,
                  ByteSpan(picture).subspan(static_cast<std::size_t>(row) * formats::kScreenColumns,
                                            formats::kScreenColumns),
                  attr);
    show_key_line(host);
    for (std::size_t i = 0; i < form_fields(view.screen).size(); ++i)
        show_form_field(host, view, i);
}

}  // namespace gtd::editor
