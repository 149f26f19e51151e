/*
 * Walks the records of a code range and writes the same values into them. walk_range() moves the
 * rate base from record to record and leaves the work to a callback; fill_range() supplies one
 * that locks, re-reads, changes and writes the current record, and stops the walk at the first
 * failure. The base's current record is the state they share, so a callback has to leave it on the
 * record it was called for. The result then goes to fill_failure_text() for the operator's
 * message.
 */
#include "programs/ratset/range_fill.hpp"

#include <algorithm>
#include <string>

#include "formats/goods_code.hpp"
#include "platform/text/cp866.hpp"
#include "programs/ratset/rate_group_screens.hpp"

namespace gtd::tariff {

namespace {

constexpr auto kProgress = " Обрабатывается код "_cp;
constexpr std::string_view kReadFailure = " Ошибка чтения файла ";
using formats::kNotFoundRecord;

// Up to the first blank.
std::span<const std::uint8_t> before_blank(std::span<const std::uint8_t> text) {
    return text.first(
        static_cast<std::size_t>(std::find(text.begin(), text.end(), ' ') - text.begin()));
}

// The code of whatever record is current, so it is taken before anything moves the base on.
std::array<std::uint8_t, formats::kCodeDigits> current_code(formats::RateBase& base) {
    std::array<std::uint8_t, formats::kCodeDigits> code{};
    base.get_field(formats::rate::field::code, code);
    return code;
}

}  // namespace

std::vector<std::uint8_t> progress_text(std::span<const std::uint8_t> code) {
    std::vector<std::uint8_t> text(kProgress.begin(), kProgress.end());
    text.insert(text.end(), code.begin(), code.end());
    return text;
}

std::vector<std::uint8_t> read_failure_text() {
    return cp866::encode(std::string(kReadFailure) + formats::RateBasePaths{}.records + " ");
}

// A read failure names the rate file, any other end is worded as a write failure with the code, as
// in ": изменено кодов 12, код 220421000 не изменен ". The code is appended as it is, being record
// bytes already; only the literals pass through encode().
std::vector<std::uint8_t> fill_failure_text(const FillResult& result) {
    const bool read = result.end == WalkEnd::read_failed;
    auto text = cp866::encode((read ? std::string(kReadFailure) + formats::RateBasePaths{}.records
                                    : std::string(" Ошибка записи на диск")) +
                              ": изменено кодов " + std::to_string(result.changed));
    if (!read) {
        const auto code = cp866::encode(", код ");
        text.insert(text.end(), code.begin(), code.end());
        text.insert(text.end(), result.failed_code.begin(), result.failed_code.end());
        const auto tail = cp866::encode(" не изменен");
        text.insert(text.end(), tail.begin(), tail.end());
    }
    text.push_back(' ');
    return text;
}

WalkEnd walk_range(formats::RateBase& base, std::span<const std::uint8_t> start,
                   std::span<const std::uint8_t> end, const std::function<bool()>& visit) {
    // A walk ends where the records end, never where one of them could not be read.
    const auto ended = [&base] {
        return base.read_failed() ? WalkEnd::read_failed : WalkEnd::done;
    };
    // Asking read_failed() here keeps a start record that could not be read apart from a code that
    // does not exist.
    if (base.find_first(before_blank(start)) == kNotFoundRecord)
        return base.read_failed() ? WalkEnd::read_failed : WalkEnd::not_found;
    const auto last = before_blank(end);
    // A blank end leaves the bounds to find_next(), which goes on within the prefix given to
    // find_first().
    if (last.empty()) {
        do {
            if (!visit()) return WalkEnd::stopped;
        } while (base.find_next() != kNotFoundRecord);
        return ended();
    }
    // The record found for the start is visited without being compared with the end; the
    // comparison begins with the one after it.
    if (!visit()) return WalkEnd::stopped;
    while (base.next_record() != kNotFoundRecord) {
        const auto code = current_code(base);
        // The first differing character decides; a code equal up to the end's length is in.
        const auto [at, in_end] = std::mismatch(last.begin(), last.end(), code.begin());
        // With the end "2204", code 220399000 is in (3 < 4), 220421000 is in (no difference within
        // four characters) and 220510000 ends the walk (5 > 4). Stopping there relies on
        // next_record() giving the codes in ascending order. The end may not be longer than a
        // code.
        if (at != last.end() && *in_end > *at) break;
        if (!visit()) return WalkEnd::stopped;
    }
    return ended();
}

std::vector<FillValue> filled_values(EditScreen& screen) {
    std::vector<FillValue> values;
    // Starts after the two range codes, which name no rate field. The texts are copied, so the
    // values do not depend on the screen afterwards.
    for (std::size_t i = kRangeEnd + 1; i < screen.fields.size(); ++i) {
        const auto text = screen.text_of(screen.fields[i]);
        if (text.front() != ' ')
            values.push_back({screen.fields[i].field, {text.begin(), text.end()}});
    }
    return values;
}

FillResult fill_range(dos::Files& files, formats::RateBase& base,
                      std::span<const std::uint8_t> start, std::span<const std::uint8_t> end,
                      std::span<const FillValue> values,
                      const std::function<void(std::span<const std::uint8_t>)>& progress) {
    FillResult result;
    const std::string records = formats::RateBasePaths{}.records;
    result.end = walk_range(base, start, end, [&] {
        const std::uint16_t n = base.current_number();
        const auto code = current_code(base);
        progress(code);
        auto held = files.lock(records);
        bool stored = held.ok() && base.read_record(n) == n;
        // After one refusal the && chain skips the remaining calls, including the one on the code
        // field below that writes the record.
        for (const FillValue& v : values)
            stored = stored && base.set_field(v.field, v.text) == formats::kStored;
        stored = stored && base.set_field(formats::rate::field::code, {}) == formats::kStored;
        if (!stored) {
            result.failed_code = code;
            // The record held in memory keeps the values not written; read it back as stored.
            base.read_record(n);
            return false;
        }
        ++result.changed;
        return true;
    });
    return result;
}

// The box opens with the start code, cut to 9 characters, and then follows the walk. It is closed
// before returning, so the caller's message does not appear beneath it.
FillResult fill_range(Host& host, formats::RateBase& base, std::span<const std::uint8_t> start,
                      std::span<const std::uint8_t> end, std::span<const FillValue> values,
                      std::uint8_t colour) {
    host.open_progress(progress_text(start.first(std::min<std::size_t>(start.size(), 9))), colour);
    const FillResult result = fill_range(
        host.dos().files, base, start, end, values,
        [&host](std::span<const std::uint8_t> code) { host.renew_progress(progress_text(code)); });
    host.close_window();
    return result;
}

}  // namespace gtd::tariff
