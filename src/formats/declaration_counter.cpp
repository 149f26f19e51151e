/*
 * Chooses declaration numbers by combining a stored counter with a look at which files exist. The
 * counter is only a starting hint: first_free_number walks on from it past every number used in
 * doc or arc. Peeking reads the counter and changes nothing, while taking runs the same search
 * inside files.update_file and writes the next start back. A counter that cannot be read or parsed
 * counts as 1 on both paths.
 */
#include "formats/declaration_counter.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "platform/dos/file.hpp"
#include "platform/text/digits.hpp"

namespace gtd::formats {

namespace {

// A short read leaves the rest of the buffer meaningless, so the digits count only when all five
// arrived. Values such as 00000 or 99999 pass through here, and first_free_number turns them into
// 1.
std::uint32_t counter_value(std::span<const std::uint8_t> text, std::size_t got) {
    auto value = got == kCounterDigits ? parse_number_digits(text) : std::nullopt;
    return value.value_or(1);
}

// "arc\00041.imd": an archived declaration keeps its number, and a transfer back would meet a
// new declaration that took it.
std::string archived_path(std::uint16_t number) {
    auto path = declaration_path(number);
    path.replace(0, 3, "arc");
    return path;
}

// Skips 0 on the way round: 65534, 65535, 1.
std::uint16_t after(std::uint16_t number) {
    return number == kLastDeclarationNumber ? 1 : static_cast<std::uint16_t>(number + 1);
}

}  // namespace

std::optional<std::uint32_t> parse_number_digits(std::span<const std::uint8_t> text) {
    if (text.size() != kCounterDigits) return std::nullopt;
    const auto value = text::digits_value(text);
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint16_t> first_free_number(const dos::Files& files, std::uint32_t start) {
    std::uint16_t number =
        start == 0 || start > kLastDeclarationNumber ? 1 : static_cast<std::uint16_t>(start);
    // Each number is tried at most once: from 100 the walk covers 100 to 65535, then 1 to 99. The
    // bound on tried is what ends it when all are in use.
    for (std::uint32_t tried = 0; tried < kLastDeclarationNumber; ++tried, number = after(number))
        if (!files.exists(declaration_path(number)) && !files.exists(archived_path(number)))
            return number;
    return std::nullopt;
}

// Reserves nothing: another workstation may take the number before the declaration is saved, so
// the saved one can differ.
std::optional<std::uint16_t> peek_declaration_number(dos::Files& files) {
    std::array<std::uint8_t, kCounterDigits> text{};
    std::size_t got = 0;
    auto opened = dos::File::open(files, kCounterPath, dos::OpenMode::read);
    if (opened.ok()) {
        auto r = opened.value.read(text);
        if (r.ok()) got = r.value;
    }
    return first_free_number(files, counter_value(text, got));
}

dos::Result<std::vector<std::uint16_t>> take_declaration_numbers(dos::Files& files,
                                                                 std::size_t count) {
    using R = dos::Result<std::vector<std::uint16_t>>;
    std::vector<std::uint16_t> numbers;
    // Read and advanced under the counter's lock, so two workstations never get one number.
    const auto failed = files.update_file(kCounterPath, [&](std::vector<std::uint8_t>& bytes) {
        const std::size_t got = std::min(bytes.size(), kCounterDigits);
        std::uint32_t start = counter_value(std::span(bytes).first(got), got);
        // The list lives outside the callback, so each run of the callback has to start it afresh.
        numbers.clear();
        while (numbers.size() < count) {
            const auto number = first_free_number(files, start);
            // Every number taken, or the count goes round to the first one handed out.
            if (!number || (!numbers.empty() && *number == numbers.front())) return false;
            numbers.push_back(*number);
            // Handed-out numbers have no file yet, so the search must move past them itself. If
            // only 7 and 9 are free, a request for three finds 7, 9 and then 7 again, and stops.
            start = after(*number);
        }
        const auto next = number_digits(static_cast<std::uint16_t>(start));
        // Only a missing or short counter grows; bytes behind the first five stay as they were.
        if (bytes.size() < next.size()) bytes.resize(next.size());
        std::copy(next.begin(), next.end(), bytes.begin());
        return true;
    });
    if (failed != dos::error::none) return R::failure(failed);
    // Covers an update that reported no error but found too few free numbers; the caller gets no
    // partial list.
    if (numbers.size() < count) return R::failure(dos::error::file_not_found);
    return R{std::move(numbers)};
}

dos::Result<std::uint16_t> take_declaration_number(dos::Files& files) {
    using R = dos::Result<std::uint16_t>;
    auto taken = take_declaration_numbers(files, 1);
    if (!taken.ok()) return R::failure(taken.error);
    return R{taken.value.front()};
}

}  // namespace gtd::formats
