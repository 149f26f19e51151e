/*
 * Prepares one editor session and then runs the job that the host's start mode selects. start_up
 * checks the host first, then fills the session with settings, date and marker. Its result decides
 * the rest: a code other than kExitNormal ends the program before a job starts.
 */
#include "programs/declar/declar.hpp"

#include <algorithm>
#include <array>

#include "kit/critical_error.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/program_files.hpp"
#include "programs/declar/editor_session.hpp"
#include "programs/declar/start_modes.hpp"

namespace gtd::editor {

namespace {

constexpr std::size_t kNationalCurrencyEntry = 5;
constexpr std::uint16_t kNotUsedMarkerSetting = 4;

Today today_of(Host& host) {
    const auto date = host.dos().clock().date();
    // The year fits one byte as an offset: 2024 becomes 124, and 2155 is the last year that fits.
    return Today{date.day, date.month, static_cast<std::uint8_t>(date.year - 1900)};
}

// Host setting 4 answers yes in its third byte: full blocks, otherwise light shades.
std::uint8_t not_used_marker_of(Host& host) {
    // Zeroed first, so an answer that is not filled in counts as no.
    std::array<std::uint8_t, 3> setting{};
    host.read_setting(kNotUsedMarkerSetting, setting);
    return setting[2] == 1 ? kNotUsedFullBlock : kNotUsedLightShade;
}

}  // namespace

int start_up(EditorSession& session) {
    Host& host = session.host;
    if (auto checked = common::check_host(host, common::program_file::declaration_editor.name());
        checked != common::kExitNormal)
        return checked;
    common::install_critical_error_handler(host);
    if (!read_settings(host, kSystemSettingsPath, session.system)) return common::kExitFatal;
    // An entry cut short by the end of the file does not stop the start; the code then keeps its
    // zero bytes.
    if (auto code = session.system.value(kNationalCurrencyEntry, 3))
        std::copy(code->begin(), code->end(), session.national_currency_code.begin());
    session.today = today_of(host);
    session.not_used_marker = not_used_marker_of(host);
    return common::kExitNormal;
}

int declar_main(Host& host) {
    EditorSession session(host);
    if (auto started = start_up(session); started != common::kExitNormal) return started;
    return run_start_mode(session, host.start_mode());
}

}  // namespace gtd::editor
