/*
 * Spreads the marks of the form's fields over the bytes of the header and goods records, so that
 * PaymentMarks can later answer for a field from the byte at its offset.
 */
#include "customs/payment_marks.hpp"

namespace gtd::editor {

PaymentMarks::PaymentMarks(const FormMarks& marks) {
    for (int s = 1; s <= formats::kScreenCount; ++s) {
        const auto fields = formats::screen_fields(s);
        const auto& screen = marks[static_cast<std::size_t>(s - 1)];
        // Descriptors without a matching mark are skipped; bytes left uncovered count as computed.
        for (std::size_t n = 0; n < fields.size() && n < screen.size(); ++n) {
            const auto& field = fields[n];
            const ByteMark m{true, screen[n].state, screen[n].mark};
            // The first descriptor over a byte decides it (box 41's unit shows on two screens).
            auto spread = [&](auto& bytes) {
                for (std::size_t b = field.offset; b < field.end() && b < bytes.size(); ++b)
                    if (!bytes[b].shown) bytes[b] = m;
            };
            if (field.record == formats::RecordKind::header)
                spread(header_);
            else
                spread(goods_);
        }
    }
}

}  // namespace gtd::editor
