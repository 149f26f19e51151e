#include "programs/ratvw/ratvw.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "formats/goods_code.hpp"
#include "formats/nomenclature_record.hpp"
#include "formats/rate_base.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/key_labels.hpp"
#include "kit/mouse_policy.hpp"
#include "kit/save_texts.hpp"
#include "rate_cards/rate_card_screens.hpp"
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

void paint(Host& host, Rect window, const RateCardField& f, std::span<const std::uint8_t> text,
           std::uint8_t colour) {
    put_text(host.video(), window.left + f.column, window.top + f.row, text, colour, f.width);
}

ScreenEnd run_screen(Card& card, const RateCardScreen& screen) {
    Host& host = card.host;
    auto lines = screen.lines();
    const int width = static_cast<int>(lines.front().size()) + 1;
    const int height = static_cast<int>(lines.size()) + 1;
    const int left = (screen::kColumns - width) / 2, top = (screen::kRows - height) / 2;
    const Rect window{static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                      static_cast<std::uint8_t>(left + width),
                      static_cast<std::uint8_t>(top + height)};
    auto text_of = [&](const RateCardField& f) {
        return std::span(lines[f.row - 1u]).subspan(f.column - 1u, f.width);
    };
    for (const RateCardField& f : screen.fields) card.base.get_field(f.field, text_of(f));
    const auto read_lines = lines;  // the fields as read, to tell the operator's changes
    auto read_of = [&](const RateCardField& f) -> ByteSpan {
        return std::span(read_lines[f.row - 1u]).subspan(f.column - 1u, f.width);
    };

    host.open_window(window);
    host.frame_window(window, card.colour);
    host.title_window(card.title);
    host.clear_key_labels();
    common::set_key_labels(host, kLabels);
    host.set_key_label(8, screen.switch_label);  // the other screen's name
    for (std::size_t i = 0; i < lines.size(); ++i)
        put_text(host.video(), left + 1, top + 1 + static_cast<int>(i), lines[i], card.colour,
                 static_cast<int>(lines[i].size()));

    const int count = static_cast<int>(screen.fields.size());
    ScreenEnd end = ScreenEnd::left;
    for (int current = 0, previous = -1;;) {
        const RateCardField& f = screen.fields[static_cast<std::size_t>(current)];
        paint(host, window, f, text_of(f), card.field_colour);
        FieldEdit edit{static_cast<std::uint8_t>(left + f.column),
                       static_cast<std::uint8_t>(top + f.row), text_of(f), f.width};
        edit.resume = current == previous;
        const FieldEditEnd ended = host.edit_field(edit);
        paint(host, window, f, text_of(f), card.colour);
        previous = current;
        const key::Code k = common::key_of_edit(host, ended, [&](const MouseState& m) -> key::Code {
            for (int n = 0; n < count; ++n) {
                const RateCardField& g = screen.fields[static_cast<std::size_t>(n)];
                if (m.row == top + g.row && m.column >= left + g.column &&
                    m.column < left + g.column + g.width)
                    current = n;
            }
            return 0;
        });
        switch (k) {
            case key::Enter:
            case key::Down:
            case key::Tab:
                current = (current + 1) % count;
                break;
            case key::Up:
            case key::ShiftTab:
                current = (current + count - 1) % count;
                break;
            case key::F1:
                host.help(screen.help_topic);
                break;
            case key::F8:
                end = ScreenEnd::other_screen;
                break;
            case key::F9:
                if (!store_changes(card, screen, text_of, read_of))
                    host.message(common::kDiskWriteError);
                end = ScreenEnd::stored;
                break;
            case key::Esc:
            case key::F10:
                end = ScreenEnd::left;
                break;
            default:
                continue;
        }
        if (k == key::F8 || k == key::F9 || k == key::Esc || k == key::F10) break;
    }
    host.close_window();
    return end;
}

}  // namespace

int ratvw_main(Host& host) {
    if (auto checked = common::check_host(host, *common::host_version_request(kRatvwName));
        checked != common::kExitNormal)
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
