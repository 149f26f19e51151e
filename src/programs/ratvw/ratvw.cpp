#include "programs/ratvw/ratvw.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "formats/goods_code.hpp"
#include "formats/nomenclature_record.hpp"
#include "formats/rate_base.hpp"
#include "kit/exit_code.hpp"
#include "kit/field_walk.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/save_texts.hpp"
#include "rate_cards/rate_card_screens.hpp"
#include "rate_cards/rate_edit_screen.hpp"
#include "tariff_tree/tree_browser.hpp"

namespace gtd::tariff {

namespace {

constexpr auto kTitle = " Справочная информация по коду "_cp;
constexpr common::KeyLabel kLabels[] = {{1, "Помощь"_cp}, {9, "Сохран"_cp}, {10, "Выход "_cp}};
constexpr std::size_t kRequestSize = 12;
constexpr std::uint16_t kColourGroup = 4, kWindowColourIndex = 0x0F, kFieldColourIndex = 0x29;

enum class ScreenEnd { other_screen, stored, left };

struct Card {
    Host& host;
    formats::RateBase& base;
    std::uint16_t record;  // the code's record in the rate base
    std::vector<std::uint8_t> title;
    std::uint8_t colour, field_colour;
};

// F9: the fields the operator changed on this screen go into the record as it is stored now,
// read again under the rate base's lock, so what another workstation changed meanwhile (a
// range fill, the other screen's fields) is kept. False when the record could not be written;
// the stored record is then as it was.
bool store_changes(Card& card, const RateCardScreen& screen,
                   const std::function<ByteSpan(const RateCardField&)>& shown,
                   const std::function<ByteSpan(const RateCardField&)>& read) {
    formats::RateBase& base = card.base;
    auto held = card.host.dos().files.lock(formats::RateBasePaths{}.records);
    bool stored = held.ok() && base.read_record(card.record) == card.record;
    for (const RateCardField& f : screen.fields) {
        const ByteSpan now = shown(f), before = read(f);
        if (!std::equal(now.begin(), now.end(), before.begin(), before.end()))
            stored = stored && base.set_field(f.field, now) == formats::kStored;
    }
    stored = stored && base.set_field(formats::rate::field::code, {}) == formats::kStored;
    if (!stored) base.read_record(card.record);  // the values not written are dropped
    return stored;
}

// One screen of the card as the operator walks its fields.
struct Shown {
    Card& card;
    const RateCardScreen& screen;
    Rect window;
    std::vector<std::vector<std::uint8_t>> lines, read_lines;  // as shown, and as read
    ScreenEnd end = ScreenEnd::left;

    const RateCardField& field(int n) const { return screen.fields[static_cast<std::size_t>(n)]; }
    std::span<std::uint8_t> text_of(const RateCardField& f) {
        return std::span(lines[f.row - 1u]).subspan(f.column - 1u, f.width);
    }
    ByteSpan read_of(const RateCardField& f) const {
        return std::span(read_lines[f.row - 1u]).subspan(f.column - 1u, f.width);
    }
};

FieldEditEnd edit_field(Shown& s, int n, bool resume) {
    const RateCardField& f = s.field(n);
    return edit_card_field(s.card.host, s.window, f, s.text_of(f),
                           EditColours{s.card.colour, s.card.field_colour}, resume);
}

int field_at(const Shown& s, const MouseState& m) {
    return card_field_at(s.screen.fields, s.window, m);
}

using common::Step;

template <ScreenEnd End>
Step end_with(Shown& s) {
    s.end = End;
    return Step::end;
}

Step store(Shown& s) {
    if (!store_changes(
            s.card, s.screen, [&s](const RateCardField& f) -> ByteSpan { return s.text_of(f); },
            [&s](const RateCardField& f) { return s.read_of(f); }))
        s.card.host.message(common::kDiskWriteError);
    return end_with<ScreenEnd::stored>(s);
}

constexpr common::KeyAction<Shown> kScreenKeys[] = {
    {key::F1,
     [](Shown& s) {
         s.card.host.help(s.screen.help_topic);
         return Step::go_on;
     }},
    {key::F8, end_with<ScreenEnd::other_screen>},
    {key::F9, store},
    {key::Esc, end_with<ScreenEnd::left>},
    {key::F10, end_with<ScreenEnd::left>},
};

ScreenEnd run_screen(Card& card, const RateCardScreen& screen) {
    Host& host = card.host;
    auto lines = screen.lines();
    const int width = static_cast<int>(lines.front().size()) + 1;
    const int height = static_cast<int>(lines.size()) + 1;
    const int left = (screen::kColumns - width) / 2, top = (screen::kRows - height) / 2;
    Shown shown{
        card,
        screen,
        Rect{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
             static_cast<std::uint8_t>(left + width), static_cast<std::uint8_t>(top + height)},
        std::move(lines),
        {}};
    for (const RateCardField& f : screen.fields) card.base.get_field(f.field, shown.text_of(f));
    shown.read_lines = shown.lines;  // the fields as read, to tell the operator's changes

    host.open_window(shown.window);
    host.frame_window(shown.window, card.colour);
    host.title_window(card.title);
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    host.set_key_label(8, screen.switch_label);  // the other screen's name
    for (std::size_t i = 0; i < shown.lines.size(); ++i)
        put_text(host.video(), left + 1, top + 1 + static_cast<int>(i), shown.lines[i], card.colour,
                 static_cast<int>(shown.lines[i].size()));

    common::FieldWalk walk{.count = static_cast<int>(screen.fields.size())};
    common::run_field_walk<Shown>(host, walk, common::FormFields<Shown>{edit_field, field_at},
                                  kScreenKeys, shown);
    host.close_window();
    return shown.end;
}

}  // namespace

int ratvw_main(Host& host) {
    if (auto checked = common::check_host(host, kRatvwName); checked != common::kExitNormal)
        return checked;
    std::array<std::uint8_t, kRequestSize> request{};
    host.exchange_get(request);
    const auto code =
        std::span(request).subspan(formats::nomenclature::kCode.offset, formats::kCodeDigits);
    formats::RateBase base(host.dos().files);
    const std::uint16_t record = base.find_code(code);
    if (record == formats::kNotFoundRecord) return common::kExitNormal;

    Card card{host,
              base,
              record,
              {kTitle.begin(), kTitle.end()},
              host.colour(kColourGroup, kWindowColourIndex),
              host.colour(kColourGroup, kFieldColourIndex)};
    const auto shown = formats::display_code(code);
    card.title.insert(card.title.end(), shown.begin(), shown.end());
    card.title.push_back(' ');
    host.save_key_labels();
    for (const RateCardScreen* screen = &charges_screen();;) {
        if (run_screen(card, *screen) != ScreenEnd::other_screen) break;
        screen = screen == &charges_screen() ? &regimes_screen() : &charges_screen();
    }
    host.restore_key_labels();
    return common::kExitNormal;
}

}  // namespace gtd::tariff
