/*
 * Reads a settings file into a fixed buffer, descrambles it there and looks up entries in it.
 */
#include "programs/declar/editor_session.hpp"

#include <algorithm>

#include "formats/scramble.hpp"
#include "kit/file_read.hpp"

namespace gtd::editor {

std::optional<ByteSpan> SettingsText::value(std::size_t k, std::size_t count) const {
    return formats::settings_value(ByteSpan(bytes).first(size), k, count);
}

bool read_settings(Host& host, std::string_view dos_path, SettingsText& into) {
    // Clears what an earlier read left behind, so bytes past the new size are zero.
    into.bytes.fill(0);
    auto got = common::read_whole_file(host, dos_path, into.bytes);
    if (!got) return false;
    into.size = *got;
    formats::descramble(MutableBytes(into.bytes).first(into.size));
    return true;
}

}  // namespace gtd::editor
