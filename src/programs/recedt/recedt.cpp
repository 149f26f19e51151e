#include "programs/recedt/recedt.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/launchers.hpp"
#include "programs/recedt/session.hpp"
#include "programs/recedt/table_window.hpp"
#include "programs/recedt/texts.hpp"

namespace gtd::tools {

namespace {

using namespace recedt;

using HelpTopic = std::array<std::uint8_t, 12>;

// The dictionary's file name without its extension, blank-padded: dat\currenc.dat gives
// "currenc     ".
HelpTopic help_topic_of(std::string_view path) {
    const auto slash = path.find_last_of("\\:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    HelpTopic topic;
    topic.fill(' ');
    std::copy_n(name.begin(), std::min(name.size(), topic.size()), topic.begin());
    return topic;
}

std::string path_argument(Host& host) {
    std::array<std::uint8_t, common::kFilePathArgument> argument{};
    host.exchange_get(argument);
    const auto end = std::find(argument.begin(), argument.end(), std::uint8_t{0});
    return std::string(argument.begin(), end);
}

int edit(DictionaryEditor& s) {
    if (s.header().live_count > std::numeric_limits<std::uint16_t>::max()) {
        s.host.message(kNoTableMemory);
        return common::kExitFatal;
    }
    if (s.header().live_count == 0) {
        s.host.message(kNoRecords);
        return common::kExitNormal;
    }
    if (!s.rebuild_table(s.header().order_flag == formats::kOrderAsGiven))
        return common::kExitFatal;
    if (s.table.count() == 0) {  // the header counted records the file does not hold
        s.host.message(kNoRecords);
        return common::kExitNormal;
    }
    return run_table_window(s);
}

}  // namespace

int recedt_main(Host& host) {
    if (auto checked = common::check_host(host, kRecedtName); checked != common::kExitNormal)
        return checked;
    const std::string path = path_argument(host);
    auto& files = host.dos().files;
    // A dictionary that cannot be written (a read-only root) still opens to be looked at; each
    // change is then refused with the write error.
    auto file = [&] {
        auto opened = formats::DictionaryFile::open(files, path, dos::OpenMode::read_write);
        if (opened.error != dos::error::access_denied) return opened;
        return formats::DictionaryFile::open(files, path, dos::OpenMode::read);
    }();
    if (!file.ok()) return common::kExitFatal;
    DictionaryEditor session(host, std::move(file.value), formats::read_description(files, path),
                             help_topic_of(path));

    host.save_key_labels();
    host.clear_key_labels();
    common::set_key_labels(host, kTableLabels);
    const int code = edit(session);
    host.restore_key_labels();
    return code;
}

}  // namespace gtd::tools
