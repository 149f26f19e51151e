/*
 * Sends key labels to the host one at a time: a full row numbers its keys from index + 1, a
 * partial table carries its own numbers.
 */
#include "kit/key_labels.hpp"

namespace gtd::common {

void set_key_labels(Host& host, const KeyLabelRow& row) {
    for (std::size_t n = 0; n < row.size(); ++n)
        host.set_key_label(static_cast<int>(n + 1), row[n]);
}

void set_key_labels(Host& host, std::span<const KeyLabel> labels) {
    for (const KeyLabel& label : labels) host.set_key_label(label.key_number, label.text);
}

}  // namespace gtd::common
