#pragma once
// The ten 6-character labels of the key line, set from a program's one table of them.
#include <array>
#include <cstdint>
#include <span>

#include "hostapi/host.hpp"

namespace gtd::common {

using KeyLabelText = std::array<std::uint8_t, 6>;
// All ten labels, F1 first.
using KeyLabelRow = std::array<KeyLabelText, 10>;

// One label of a table that names only some of the keys.
struct KeyLabel {
    int key_number;  // 1-10
    KeyLabelText text;
};

// Labels 1-10 from the row (host function 0Bh, once a key).
void set_key_labels(Host& host, const KeyLabelRow& row);
// The labels the table names; the others stay as they are.
void set_key_labels(Host& host, std::span<const KeyLabel> labels);

}  // namespace gtd::common
