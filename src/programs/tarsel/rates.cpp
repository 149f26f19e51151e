#include <algorithm>
#include <array>
#include <vector>

#include "customs/decimal_text.hpp"
#include "formats/goods_code.hpp"
#include "kit/key_labels.hpp"
#include "kit/mouse_policy.hpp"
#include "programs/tarsel/session.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

using namespace formats;
namespace field = rate::field;

constexpr std::uint16_t kColourGroup = 4, kMarkColourIndex = 0x27;
constexpr int kMarkWidth = 63;
constexpr auto kDutyTitle = " ВЫБОР ВАРИАНТА ПОШЛИН "_cp;
constexpr auto kExciseTitle = " ВЫБОР ВАРИАНТА АКЦИЗОВ "_cp;
constexpr auto kChosenCode = "Выбранный Вами код ("_cp;
constexpr auto kDutyVariants = ") имеет варианты пошлин:"_cp;
constexpr auto kExciseVariants = ") имеет варианты акцизного сбора:"_cp;
constexpr auto kRule = "────────────────┬───────────────┬──────────────────────────────"_cp;
constexpr auto kDutyHeading1 = "   Пошлина (%)  │ Пошлина (ЭКЮ) │   Ссылка на закон или"_cp;
constexpr auto kDutyHeading2 = "льготная│полная │льготн.│полная │     нормативный акт"_cp;
constexpr auto kDutyCrossing = "────────┼───────┼───────┼───────┼──────────────────────────────"_cp;
constexpr auto kExciseHeading1 = "  Акцизный сбор │ Акцизный сбор │   Ссылка на закон или"_cp;
constexpr auto kExciseHeading2 = "   в процентах  │     в ЭКЮ     │     нормативный акт"_cp;
constexpr auto kExciseCrossing =
    "────────────────┼───────────────┼──────────────────────────────"_cp;
constexpr common::KeyLabel kLabels[] = {{1, "Помощь"_cp}};
constexpr auto kChoiceTopic = "choimp      "_cp;
// Lines of the variant text before the first variant row.
constexpr int kRowsBeforeVariants = 7;

// One variant: its values (4 for duty, 2 for excise) and the reference, as text.
struct Variant {
    std::vector<std::array<std::uint8_t, 7>> values;
    std::array<std::uint8_t, 30> reference{};
    bool blank() const {
        auto is_blank = [](auto& t) {
            return std::all_of(t.begin(), t.end(), [](auto c) { return c == ' '; });
        };
        return is_blank(reference) && std::all_of(values.begin(), values.end(), is_blank);
    }
};

Variant read_variant(RateBase& rates, std::initializer_list<int> values, int reference) {
    Variant v;
    for (int f : values) {
        v.values.emplace_back();
        rates.get_field(f, v.values.back());
    }
    rates.get_field(reference, v.reference);
    return v;
}

void append(std::vector<std::uint8_t>& text, ByteSpan bytes) {
    text.insert(text.end(), bytes.begin(), bytes.end());
}
void line_end(std::vector<std::uint8_t>& text) {
    text.push_back('\r');
    text.push_back('\n');
}

// The row of a variant: each value in its column, then the reference.
std::vector<std::uint8_t> variant_row(const Variant& v) {
    std::vector<std::uint8_t> row;
    const std::vector<std::size_t> widths = v.values.size() == 4
                                                ? std::vector<std::size_t>{8, 7, 7, 7}
                                                : std::vector<std::size_t>{16, 15};
    for (std::size_t i = 0; i < v.values.size(); ++i) {
        append(row, v.values[i]);
        row.insert(row.end(), widths[i] - v.values[i].size(), ' ');
        append(row, "│"_cp);
    }
    append(row, v.reference);
    return row;
}

// The variant window: 1-3, the chosen row.
int choose_variant(TarselSession& s, const std::array<Variant, 3>& variants, bool duty,
                   std::span<const std::uint8_t> code) {
    Host& host = s.host;
    if (variants[1].blank() && variants[2].blank()) return 1;
    std::vector<std::uint8_t> text;
    line_end(text);
    append(text, kChosenCode);
    append(text, code.first(kCodeDigits));
    append(text, duty ? bytes_of(kDutyVariants) : bytes_of(kExciseVariants));
    line_end(text);
    line_end(text);
    for (ByteSpan line :
         {bytes_of(kRule), duty ? bytes_of(kDutyHeading1) : bytes_of(kExciseHeading1),
          duty ? bytes_of(kDutyHeading2) : bytes_of(kExciseHeading2),
          duty ? bytes_of(kDutyCrossing) : bytes_of(kExciseCrossing)}) {
        append(text, line);
        line_end(text);
    }
    for (const Variant& v : variants) {
        append(text, variant_row(v));
        line_end(text);
    }
    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    const std::uint8_t colour = host.colour(kColourGroup, kMarkColourIndex);
    const Host::Position at = host.text_window_at(text, colour);
    host.title_window(duty ? bytes_of(kDutyTitle) : bytes_of(kExciseTitle));
    const int first_row = at.row + kRowsBeforeVariants;
    // The rows' own colour, to give back when the mark moves on.
    std::array<std::array<std::uint8_t, kMarkWidth>, 3> normal{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < kMarkWidth && at.column + c < screen::kColumns; ++c)
            normal[r][c] = host.video().at(at.column + c, first_row + r).attr;
    auto mark = [&](int row, bool on) {
        for (int c = 0; c < kMarkWidth && at.column + c < screen::kColumns; ++c)
            host.video().at(at.column + c, first_row + row - 1).attr =
                on ? colour : normal[row - 1][c];
    };
    int chosen = 1;
    for (bool choosing = true; choosing;) {
        const int marked = chosen;
        mark(marked, true);
        const key::Code k = common::read_key_or_click(host, [&](const MouseState& m) -> key::Code {
            if (m.row < first_row || m.row >= first_row + 3) return 0;
            chosen = m.row - first_row + 1;
            return key::Enter;
        });
        mark(marked, false);
        switch (k) {
            case key::Down:
                chosen = std::min(chosen + 1, 3);
                break;
            case key::Up:
                chosen = std::max(chosen - 1, 1);
                break;
            case key::F1:
                host.help(kChoiceTopic);
                break;
            case key::Esc:
                host.push_key(key::Esc);  // for the next step to see
                choosing = false;
                break;
            case key::Enter:
                choosing = false;
                break;
            default:
                break;
        }
    }
    host.close_window();
    host.restore_key_labels();
    return chosen;
}

void put(TarselSession& s, selection::Field slot, std::span<const std::uint8_t> text) {
    auto to = s.slot(slot);
    std::fill(to.begin(), to.end(), ' ');
    std::copy_n(text.begin(), std::min(text.size(), to.size()), to.begin());
}

void put_field(TarselSession& s, selection::Field slot, int rate_field) {
    std::array<std::uint8_t, rate::kTextWidth> text{};
    s.rates.get_field(rate_field, std::span(text).first(slot.width));
    put(s, slot, std::span(text).first(slot.width));
}

// A per-cent slot as a number of width 7 with 2 decimals.
void normalize(TarselSession& s, selection::Field slot) {
    std::array<std::uint8_t, 7> source{};
    std::copy_n(s.slot(slot).begin(), source.size(), source.begin());
    common::numeric_field(source, s.slot(slot), 2);
}

void ecu_unit_slots(TarselSession& s) {
    put_field(s, selection::kEcuUnitNote, field::ecu_unit_note);
    put_field(s, selection::kEcuUnitCode, field::ecu_unit);
}

}  // namespace

void take_rates(TarselSession& s, std::span<const std::uint8_t> code) {
    using namespace selection;
    const bool found = s.rates.find_code(code) != kNotFoundRecord;
    std::fill_n(s.block.begin() + kExciseArea.offset, kExciseArea.width, ' ');
    std::fill_n(s.block.begin() + kDutyArea.offset, kDutyArea.width, ' ');
    if (!found) return;
    const bool import = s.block[kTypeClass.offset] >= kFirstImportClass;
    if (s.block[kDutyRequest.offset] & 1) {
        ecu_unit_slots(s);
        if (!import) {
            put_field(s, kDutyPreferentialPercent, field::export_percent);
            put_field(s, kDutyFullPercent, field::export_percent);
            put_field(s, kDutyPreferentialEcu, field::export_ecu);
            put_field(s, kDutyFullEcu, field::export_ecu);
        } else {
            const std::array<Variant, 3> variants = {
                read_variant(s.rates, {4, 5, 6, 7}, field::duty_reference),
                read_variant(s.rates, {27, 28, 29, 30}, 31),
                read_variant(s.rates, {32, 33, 34, 35}, 36),
            };
            const Variant& v =
                variants[static_cast<std::size_t>(choose_variant(s, variants, true, code) - 1)];
            put(s, kDutyPreferentialPercent, v.values[0]);
            put(s, kDutyFullPercent, v.values[1]);
            put(s, kDutyPreferentialEcu, v.values[2]);
            put(s, kDutyFullEcu, v.values[3]);
        }
        put_field(s, kEcuUnit, field::ecu_unit);
        normalize(s, kDutyPreferentialPercent);
        normalize(s, kDutyFullPercent);
    }
    if ((s.block[kExciseRequest.offset] & 1) && import) {
        ecu_unit_slots(s);
        const std::array<Variant, 3> variants = {
            read_variant(s.rates, {field::excise_percent, field::excise_ecu},
                         field::excise_reference),
            read_variant(s.rates, {37, 38}, 39),
            read_variant(s.rates, {40, 41}, 42),
        };
        const Variant& v =
            variants[static_cast<std::size_t>(choose_variant(s, variants, false, code) - 1)];
        put(s, kExcisePercent, v.values[0]);
        put(s, kExciseEcu, v.values[1]);
        put_field(s, kEcuUnit, field::ecu_unit);
        // The excise ECU rate refers to the same unit, so the editor's kilogram test finds it.
        put_field(s, kExciseUnit, field::ecu_unit);
        normalize(s, kExcisePercent);
    }
}

}  // namespace gtd::tariff
