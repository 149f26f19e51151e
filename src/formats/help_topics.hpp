#pragma once
// The host's help (host function 22h): one text per topic, installed in the root as
// dat\help\<topic>.hlp — code page 866 lines ended by CR LF, shown in the text viewer.
// <topic> is the 12-character key without its trailing blanks, in lower case. A key longer
// than a DOS name keeps its first 8 characters as the name and the rest (up to 3) as the
// extension: "grafa_22_1" is dat\help\grafa_22._1.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.hpp"

namespace gtd::shell {

// The viewer takes at most this much text, a help topic's or any other.
inline constexpr std::size_t kViewerTextMax = 40000;

// "dat\help\edihelp.hlp" for "edihelp     "; nullopt unless the key is letters A-Z / a-z,
// digits and "_", padded with blanks or zero bytes, and fits a DOS name and extension.
std::optional<std::string> help_topic_path(std::span<const std::uint8_t, 12> topic);
using HelpTopic = std::array<std::uint8_t, 12>;
// The key of a name ("chooser" -> "chooser     "), cut to 12 characters.
HelpTopic help_topic_named(std::string_view name);
// The topic named after a file: "dat\\earth.dat" -> "earth       ".
HelpTopic help_topic_of_file(std::string_view dos_path);

// The topic's text, cut to what the viewer takes; nullopt when the key is not a plain name or
// the root has no text for it.
std::optional<std::vector<std::uint8_t>> load_help_topic(dos::Files& files,
                                                         std::span<const std::uint8_t, 12> topic);

}  // namespace gtd::shell
