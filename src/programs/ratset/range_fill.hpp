#pragma once
// The walk over a code range of the rate base and the fill of a group screen's values into
// every record of it. The walk starts at the first record of the start code's prefix; with a
// blank end it takes the records of that prefix, otherwise every following record up to the
// last one whose code does not pass the end code (compared up to its first blank).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "formats/rate_base.hpp"
#include "hostapi/host.hpp"
#include "rate_cards/rate_edit_screen.hpp"

namespace gtd::tariff {

enum class WalkEnd : std::uint8_t { not_found, done, stopped, read_failed };

// visit() is called with each record of the range current; false stops the walk. A record of
// the range that cannot be read ends it with read_failed (not_found when it is the first).
WalkEnd walk_range(formats::RateBase& base, std::span<const std::uint8_t> start,
                   std::span<const std::uint8_t> end, const std::function<bool()>& visit);

// A value to store: a rate field and its text (never blank at the start).
struct FillValue {
    int field;
    std::vector<std::uint8_t> text;
};

// The values of a group screen's rate fields that were filled in (start with no blank).
std::vector<FillValue> filled_values(EditScreen& screen);

struct FillResult {
    WalkEnd end = WalkEnd::not_found;
    std::uint32_t changed = 0;  // records written
    // On a failure: the code whose record was left as it was.
    std::array<std::uint8_t, 9> failed_code{};
};

// Every record of the range takes the values and is written in place, one at a time under the
// rate base's lock, re-read under it so a change made meanwhile elsewhere is kept. A record
// whose value cannot be stored is not written and stops the fill. progress() is given each
// code before its record is changed.
FillResult fill_range(dos::Files& files, formats::RateBase& base,
                      std::span<const std::uint8_t> start, std::span<const std::uint8_t> end,
                      std::span<const FillValue> values,
                      const std::function<void(std::span<const std::uint8_t>)>& progress);
// The same with the host's progress box showing the code.
FillResult fill_range(Host& host, formats::RateBase& base, std::span<const std::uint8_t> start,
                      std::span<const std::uint8_t> end, std::span<const FillValue> values,
                      std::uint8_t colour);

// What the operator is told when a fill stopped part-way: how many codes took the values and,
// when a record could not be written, which one did not; when one could not be read, the rate
// file's name.
std::vector<std::uint8_t> fill_failure_text(const FillResult& result);

// " Ошибка чтения файла dat\base12.dat ": what the operator is told when a record of a range
// could not be read.
std::vector<std::uint8_t> read_failure_text();

// The progress box's text for a code: " Обрабатывается код " and the 9 characters.
std::vector<std::uint8_t> progress_text(std::span<const std::uint8_t> code);

}  // namespace gtd::tariff
