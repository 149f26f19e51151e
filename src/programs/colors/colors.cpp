#include "programs/colors/colors.hpp"

#include <array>

#include "formats/bytes.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "programs/colors/palette.hpp"
#include "programs/colors/window.hpp"

namespace gtd::tools {

int colors_main(Host& host) {
    if (auto checked = common::check_host(host, kColorsName); checked != common::kExitNormal)
        return checked;
    std::array<std::uint8_t, 2> job{};
    host.exchange_get(job);
    switch (formats::get_u16(job, 0)) {
        case kScreenPaletteJob:
            colors::run_screen_palette(host);
            break;
        case kWindowColoursJob:
            colors::run_window_colours(host);
            break;
        default:
            break;  // not a job of this program
    }
    return common::kExitNormal;
}

}  // namespace gtd::tools
