#pragma once
// Which record fields the payment calculation may write: the marks of the form's fields
// spread over the bytes they cover. A field the form shows is written only while its
// declaration type marks it computed; the calculation's own fields that no screen shows
// (the weight totals in grams, the items' fee shares) are always its own.
#include <array>
#include <cstdint>

#include "customs/field_marks.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"

namespace gtd::editor {

class PaymentMarks {
  public:
    // Every field the calculation's own (no field on any screen).
    PaymentMarks() = default;
    // From the state and mark of every descriptor of the three screens.
    explicit PaymentMarks(const FormMarks& marks);

    bool computed(formats::HeaderField f) const { return computed(header_[f.offset]); }
    bool computed(formats::GoodsField f) const { return computed(goods_[f.offset]); }
    bool editable(formats::HeaderField f) const { return editable(header_[f.offset]); }
    bool editable(formats::GoodsField f) const { return editable(goods_[f.offset]); }
    // Used by the declaration type (a field no screen shows counts as used).
    bool used(formats::HeaderField f) const {
        return header_[f.offset].state != formats::field_state::not_used;
    }

  private:
    struct ByteMark {
        bool shown = false;  // some descriptor covers the byte
        std::uint16_t state = formats::field_state::used, mark = formats::field_mark::computed;
    };
    static bool computed(ByteMark m) {
        return !m.shown ||
               (m.state == formats::field_state::used && m.mark == formats::field_mark::computed);
    }
    static bool editable(ByteMark m) {
        return m.shown && m.state == formats::field_state::used &&
               m.mark == formats::field_mark::editable;
    }
    std::array<ByteMark, formats::kHeaderSize> header_{};
    std::array<ByteMark, formats::kGoodsItemSize> goods_{};
};

}  // namespace gtd::editor
