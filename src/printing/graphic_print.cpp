/*
 * Prints a declaration's main and additional sheets as graphics. Page descriptions and fonts are
 * loaded, corrected and scaled once; then each selected sheet is drawn band by band into a
 * temporary file and handed to the spooler. Drawing reads the derived texts and goods slots as
 * they stand at that moment, so print_all has to bring them up to date before a page is printed.
 * One refused page sets a flag that stops the drawing of later ones and decides the result.
 */
#include "printing/graphic_print.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "formats/dictionary_file.hpp"
#include "platform/dos/file.hpp"
#include "printing/derived_texts.hpp"
#include "printing/form_checksum.hpp"
#include "printing/graphic_band.hpp"
#include "printing/printer_output.hpp"

namespace gtd::output {

namespace {

constexpr std::uint16_t kOneOfOneSetting = 8;
constexpr std::uint8_t kProgressColour = 0x1F, kFormFeed = 0x0C;
constexpr auto kProgressText = "Декларация N        лист     выполнено    %"_cp;
constexpr std::size_t kProgressNumber = 13, kProgressSheet = 25, kProgressPercent = 39;
constexpr std::size_t kLargestPage = 0xFFFF;
constexpr std::size_t kPageFileBlock = 32 * 1024;  // a band more still fits one DOS write
constexpr std::size_t kCorrectionFields = 4;
// The places of an unused goods slot that show it crossed out.
constexpr std::pair<std::uint16_t, std::uint16_t> kCrossOutPlaces[] = {
    {974, 2}, {0, 2}, {3, 2}, {6, 2}, {9, 3}};

// Right-aligned with leading zeros; digits that do not fit are lost at the left: in three places 7
// gives 007 and 1234 gives 234.
void put_digits(MutableBytes at, unsigned value) {
    for (std::size_t i = at.size(); i-- > 0; value /= 10)
        at[i] = static_cast<std::uint8_t>('0' + value % 10);
}

std::optional<PageDescription> read_page(Host& host, std::string_view path) {
    auto bytes = host.dos().files.read_file(path);
    if (!bytes.ok() || bytes.value.size() > kLargestPage) return std::nullopt;
    return parse_page_description(bytes.value);
}

// The corrections of dat\grahint.dat; a missing or damaged file corrects nothing.
std::vector<PositionCorrection> read_corrections(Host& host) {
    auto& files = host.dos().files;
    auto handle = dos::File::open(files, kCorrectionsPath, dos::OpenMode::read);
    if (!handle.ok()) return {};
    std::vector<PositionCorrection> out;
    if (auto header = formats::read_dictionary_header(files, handle.value.handle()); header.ok()) {
        if (auto records = formats::read_live_records(files, handle.value.handle(), header.value)) {
            for (const auto& record : *records) {
                std::vector<std::uint8_t> text;
                for (std::size_t f = 1; f <= kCorrectionFields; ++f) {
                    auto field = formats::field_text(header.value, record.bytes, f);
                    text.insert(text.end(), field.begin(), field.end());
                }
                if (auto c = parse_correction(text)) out.push_back(*c);
            }
        }
    }
    return out;
}

// Refers to the caller's objects, so it must not outlive print_graphic_forms, which fills it by
// position: the order of the members up to area has to match that initialiser.
struct GraphicPrint {
    Host& host;
    const PrinterSetup& setup;
    const SheetSelection& selection;
    const DeclarationSheets& declaration;
    bool list_printing;
    std::uint16_t document;
    PageDescription main, additional;
    GraphicFont large, small;
    DerivedArea area;
    std::array<formats::GoodsItemRecord, 3> slots{};
    std::array<std::uint8_t, kProgressText.size()> progress{};
    bool refused = false;  // the spooler refused a page: the rest is not drawn

    // The first item is a parameter because the main sheet shows the declaration's first goods
    // item and the additional sheets show slots[0]. The result is a view, to be used before the
    // area or the slots change.
    ByteSpan source_of(const PageText& t, const formats::GoodsItemRecord& first) const {
        switch (t.source) {
            case PageSource::header:
                return declaration.header;
            case PageSource::goods_item:
                return first;
            case PageSource::derived:
                return area;
            case PageSource::text:
                return t.text;
            case PageSource::slot2:
                return slots[1];
            case PageSource::slot3:
                return slots[2];
        }
        return {};
    }

    ByteSpan text_of(const PageText& t, const formats::GoodsItemRecord& first) const {
        const ByteSpan from = source_of(t, first);
        if (t.source == PageSource::text) return from;
        // A field reaching beyond its source is drawn as nothing rather than cut short.
        if (t.length == kNotDrawn || t.offset + t.length > from.size()) return {};
        return from.subspan(t.offset, t.length);
    }

    void show_progress(unsigned sheet, unsigned percent) {
        if (list_printing) return;
        put_digits(MutableBytes(progress).subspan(kProgressSheet, 2), sheet);
        put_digits(MutableBytes(progress).subspan(kProgressPercent, 3), percent);
        host.renew_progress(progress);
    }

    // The page drawn band by band into a page file of tmp, then spooled and deleted.
    void print_page(const PageDescription& page, const formats::GoodsItemRecord& first,
                    unsigned sheet) {
        if (refused) return;
        auto& files = host.dos().files;
        const dos::Time now = host.dos().clock().time();
        std::array<std::uint8_t, 8> stamp{};
        put_digits(MutableBytes(stamp).subspan(0, 2), now.hour);
        put_digits(MutableBytes(stamp).subspan(2, 2), now.minute);
        put_digits(MutableBytes(stamp).subspan(4, 2), now.second);
        put_digits(MutableBytes(stamp).subspan(6, 2), now.hundredths);
        // The time makes an eight-digit name: 14:05:09.37 gives 14050937.dat.
        const std::string path = "tmp\\" + std::string(stamp.begin(), stamp.end()) + ".dat";
        auto handle = dos::File::create(files, path);
        // A page file that cannot be made or written whole is never spooled: half a page
        // would print as if it were the sheet.
        bool written = handle.ok();
        // One failed or short write clears the flag and turns later writes into no-ops, so the
        // band loop needs no checks of its own.
        auto write = [&](ByteSpan part) {
            if (!written) return;
            auto put = handle.value.write(part);
            written = put.ok() && put.value == part.size();
        };
        auto upper = [&](std::uint8_t ch) { return setup.pins24() ? ch : host.upper(ch); };
        Band band(setup.columns);
        std::vector<std::uint8_t> bytes;
        const std::size_t first_data = setup.overprint ? kFormDataItems : 0;
        for (int b = 0; b < setup.bands; ++b) {
            const int top = b * kBandRows;
            // One band serves the whole page and drawing only adds dots, so without this the strip
            // above would show through.
            band.clear();
            if (!setup.overprint) band.draw_lines(page.lines, top);
            for (std::size_t i = first_data; i < page.data.size(); ++i)
                band.draw_text(large, page.data[i].x, page.data[i].y, text_of(page.data[i], first),
                               top, upper);
            if (!setup.overprint)
                for (const auto& label : page.labels)
                    band.draw_text(small, label.x, label.y, label.text, top, upper);
            if (setup.pins24())
                write_band_24_pin(band, bytes);
            else
                write_band_9_pin(band, bytes);
            // No step follows the last band; the form feed ejects the page from there.
            if (b + 1 < setup.bands) write_band_advance(setup.pins24(), bytes);
            // The bands go to the page file in blocks of some kilobytes, not one write each.
            if (bytes.size() >= kPageFileBlock) {
                write(bytes);
                bytes.clear();
            }
            // Comes to (b + 1) * 100 / bands: for the 15th of 60 bands, 360 * 100 / 24 / 60 = 25,
            // and the last band gives 100.
            show_progress(sheet,
                          static_cast<unsigned>((top + kBandRows) * 100 / kBandRows / setup.bands));
        }
        bytes.push_back(kFormFeed);
        write(bytes);
        // The page file is whole only once it is closed: a failed close refuses it too.
        if (handle.ok() && handle.value.close() != dos::error::none) written = false;
        // print_file is reached only with a file written whole and already closed. A file failure
        // counts as refused too and so ends the remaining sheets.
        refused = !written || !print_file(host, path, document);
        // Printed or refused, the page file is done with; one that stays holds no work.
        if (handle.ok()) (void)files.remove(path);
    }

    // Each goods item later overwrites its slot whole, so the crosses stay on just the slots that
    // a sheet leaves unused.
    void blank_slots() {
        for (auto& slot : slots) {
            slot.fill(formats::kBlank);
            for (auto [offset, width] : kCrossOutPlaces)
                std::fill_n(slot.begin() + offset, width, std::uint8_t{'X'});
        }
    }

    void print_all() {
        const auto& items = declaration.items;
        const bool one_of_one = host.setting_is_yes(kOneOfOneSetting) == 1;
        // These three texts depend on the declaration alone and hold for all its sheets, while the
        // sheet fields are set anew for each additional sheet.
        set_currency_label(area, declaration.header);
        set_party_block(area, declaration.header, items.size());
        set_duty_code(area, declaration.header);
        set_sheet_fields(area, 1, declaration.header, items.size(), one_of_one);
        if (selection.selected(1)) {
            // Worked out only when sheet 1 is wanted, which spares other selections the reading of
            // the table files. The "crc" place must hold the checksum's full width, as the copy
            // takes its length from there.
            const auto checksum = form_checksum(host, declaration.header, items);
            std::copy(checksum.begin(), checksum.end(), derived(area, "crc").begin());
            print_page(main, items.front(), 1);
        }
        // Goods items count from 1 and the first belongs to the main sheet, so g starts at 2 and
        // items[g - 1] is its record.
        for (std::size_t g = 2; g <= items.size(); ++g) {
            const unsigned slot = slot_of_goods_item(static_cast<unsigned>(g));
            const unsigned sheet = sheet_of_goods_item(static_cast<unsigned>(g));
            if (slot == 0) {
                set_sheet_fields(area, sheet, declaration.header, items.size(), one_of_one);
                clear_totals(area);
                blank_slots();
            }
            slots[slot] = items[g - 1];
            // Slots and totals are kept up for unselected sheets too; the selection decides only
            // whether the page is printed.
            add_to_totals(area, items[g - 1]);
            // A sheet goes out when its third slot is filled or the items run out: with slots
            // running 0, 1, 2 from item 2, six items give sheets of items 2-4 and 5-6, the second
            // with one slot crossed out.
            if ((slot == 2 || g == items.size()) && selection.selected(sheet))
                print_page(additional, slots[0], sheet);
        }
    }
};

}  // namespace

Printed print_graphic_forms(Host& host, const PrinterSetup& setup, const SheetSelection& selection,
                            const DeclarationSheets& declaration, bool list_printing) {
    // Nothing to print counts as success; print_all relies on this test, since it takes
    // items.front().
    if (declaration.items.empty()) return Printed::spooled;
    auto main = read_page(host, kMainPagePath);
    auto additional = read_page(host, kAdditionalPagePath);
    auto large = read_graphic_font(host.dos().files, kLargeFont);
    auto small = read_graphic_font(host.dos().files, kSmallFont);
    if (!main || !additional || !large || !small) return Printed::not_printed;
    if (setup.position_corrections)
        for (const auto& c : read_corrections(host))
            apply_correction(c.sheet == 1 ? *main : *additional, c);
    // Scaling comes after the corrections, so these are applied in the page description's own
    // units and scaled with the page.
    scale_page(*main, setup.dots_across, setup.dots_down);
    scale_page(*additional, setup.dots_across, setup.dots_down);

    GraphicPrint print{host,
                       setup,
                       selection,
                       declaration,
                       list_printing,
                       declaration_number(declaration.header),
                       std::move(*main),
                       std::move(*additional),
                       std::move(*large),
                       std::move(*small),
                       new_derived_area(setup)};
    // The template has to be in place before the number, and both before the window opens;
    // show_progress later rewrites just the sheet and the percentage.
    std::copy(kProgressText.begin(), kProgressText.end(), print.progress.begin());
    put_digits(MutableBytes(print.progress).subspan(kProgressNumber, 5), print.document);
    if (!list_printing) host.open_progress(print.progress, kProgressColour);
    print.print_all();
    if (!list_printing) {
        host.close_window();
        host.restore_key_labels();
    }
    return print.refused ? Printed::refused : Printed::spooled;
}

}  // namespace gtd::output
