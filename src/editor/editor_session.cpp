/*
 * Loads settings and moves goods items between their blocks and the single work copy. The work
 * copy may be newer than its block, so it is stored before another item is taken or all items are
 * collected.
 */
#include "editor/editor_session.hpp"

#include <algorithm>

#include "formats/scramble.hpp"
#include "common/file_read.hpp"

namespace gtd::editor {

std::optional<ByteSpan> SettingsText::value(std::size_t k, std::size_t count) const {
    return formats::settings_value(ByteSpan(bytes).first(size), k, count);
}

bool read_settings(Host& host, std::string_view dos_path, SettingsText& into) {
    into.bytes.fill(0);
    auto got = common::read_whole_file(host, dos_path, into.bytes);
    if (!got) return false;
    into.size = *got;
    formats::descramble(MutableBytes(into.bytes).first(into.size));
    return true;
}

void EditorSession::make_current(std::uint16_t k) {
    store_work_item();
    current_item = k;
    work_item = items.take(k);
}

std::vector<formats::GoodsItemRecord> EditorSession::all_items() {
    store_work_item();
    std::vector<formats::GoodsItemRecord> all;
    all.reserve(items.count());
    for (std::uint16_t k = 1; k <= items.count(); ++k) all.push_back(items.take(k));
    return all;
}

bool EditorSession::take_declaration(const formats::Declaration& d, std::uint16_t current) {
    // The old declaration goes first, so after a failure nothing is being edited, neither the old
    // one nor part of the new one.
    release_declaration();
    if (d.items.empty()) return false;
    for (const auto& item : d.items) {
        if (!items.append()) {
            release_declaration();
            return false;
        }
        items.store(items.count(), item);
    }
    header = d.header;
    // The wanted item is forced into range: with three items, 0 becomes 1 and 9 becomes 3.
    current_item = std::clamp<std::uint16_t>(current, 1, items.count());
    work_item = items.take(current_item);
    return true;
}

void EditorSession::release_declaration() {
    items.release_all();
    current_item = 0;
}

}  // namespace gtd::editor
