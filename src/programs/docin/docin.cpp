#include "programs/docin/docin.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/declaration_counter.hpp"
#include "formats/declaration_file.hpp"
#include "formats/transfer_file.hpp"
#include "formats/type_description.hpp"
#include "kit/diskette_check.hpp"
#include "kit/diskette_drive.hpp"
#include "kit/done_message.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/transfer_files.hpp"
#include "programs/docin/chooser.hpp"
#include "programs/docin/entry.hpp"

namespace gtd::docs {

namespace {

constexpr auto kHeading = "      ИМПОРТ ДЕКЛАРАЦИЙ"_cp;
constexpr std::string_view kPattern = "c:\\*.ccd";
constexpr int kStoreAttempts = 10;
constexpr auto kDamaged = " Файл dorva.ccd поврежден; остальные декларации не перенесены "_cp;
constexpr auto kUnreadable = " Файл dorva.ccd не читается "_cp;
constexpr auto kNotStored = " Декларация не записана на диск; перенос прерван "_cp;
constexpr auto kNotATransferFile = "Файл "_cp;
constexpr auto kNotATransferFileEnd = "Это не файл переноса деклараций: "_cp;
constexpr auto kTransferFileIs = "декларации переносятся в файле "_cp;
constexpr auto kNumberGiven = "Номер "_cp;
constexpr auto kNumbersGiven = "Номера "_cp;
constexpr auto kNoDeclarations = " В файле переноса нет деклараций "_cp;

std::string upper_path(std::string path) {
    for (char& c : path)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return path;
}

// The two paths compared character by character in upper case (host function 0Ch).
bool same_path(Host& host, std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return host.upper(static_cast<std::uint8_t>(x)) ==
                      host.upper(static_cast<std::uint8_t>(y));
           });
}

void show_progress(Host& host, std::uint16_t number, bool first) {
    if (!first) host.close_window();
    host.text_window(progress_text(number), kProgressColour);
}

// The entries of the transfer file stored one by one; the first that cannot be used stops
// the import with a message, the ones before it stay imported. The numbers they were given.
std::vector<std::uint16_t> import_entries(Host& host, const formats::TransferContents& contents) {
    std::vector<std::uint16_t> given;
    auto& files = host.dos().files;
    bool shown = false;
    ByteSpan stopped;
    for (const auto& entry : contents.entries) {
        const auto type = formats::read_type_description(files, entry.type_number);
        if (!type || !entry_fits_type(entry.file, *type)) {
            stopped = bytes_of(kDamaged);
            break;
        }
        // A number whose file appears meanwhile (another workstation) is passed over.
        std::optional<std::uint16_t> stored;
        for (int attempt = 0; attempt < kStoreAttempts && !stored; ++attempt) {
            const auto number = formats::take_declaration_number(files);
            if (!number.ok()) break;
            show_progress(host, number.value, !shown);
            shown = true;
            const auto e = formats::store_declaration_file(
                files, number.value, renumbered(entry.file, *type, number.value),
                dos::Replace::only_new);
            if (e == dos::error::none) stored = number.value;
            if (e != dos::error::none && e != dos::error::access_denied) break;
        }
        if (!stored) {
            stopped = bytes_of(kNotStored);
            break;
        }
        given.push_back(*stored);
    }
    if (shown) host.close_window();
    if (stopped.empty() && contents.end != formats::TransferEnd::complete)
        stopped = bytes_of(kDamaged);
    if (!stopped.empty()) host.message(stopped);
    return given;
}

}  // namespace

int docin_main(Host& host) {
    if (common::check_host(host, *common::host_version_request(kDocinName)))
        return common::kExitNormal;
    const auto drive = common::choose_diskette_drive(host, bytes_of(kHeading));
    if (!drive) return common::kExitNormal;
    if (!common::test_diskette(host, *drive, {bytes_of(kDisketteChecking), false, std::nullopt}))
        return common::kExitNormal;
    const char letter = common::drive_letter(*drive);
    const auto name = choose_file(host, on_drive(kPattern, letter));
    if (!name) return common::kExitNormal;
    const auto chosen = std::string(1, letter) + ":\\" + *name;
    const auto transfer = on_drive(kTransferFile, letter);
    if (!same_path(host, chosen, transfer)) {
        common::say_done(host, {{kNotATransferFile, upper_path(chosen)},
                                {kNotATransferFileEnd},
                                {kTransferFileIs, upper_path(transfer)}});
        return common::kExitNormal;
    }

    auto bytes = host.dos().files.read_file(transfer);
    if (!bytes) {
        host.message(bytes_of(kUnreadable));
        return common::kExitNormal;
    }
    const auto contents = formats::split_transfer_file(*bytes);
    if (contents.entries.empty() && contents.end == formats::TransferEnd::complete) {
        host.message(kNoDeclarations);
        return common::kExitNormal;
    }
    const auto given = import_entries(host, contents);
    if (given.empty()) return common::kExitNormal;  // the reason is told already
    common::say_done(host, {{common::kDeclarationsWritten, common::count_text(given.size())},
                            {given.size() == 1 ? ByteSpan(kNumberGiven) : ByteSpan(kNumbersGiven),
                             common::numbers_text(given.front(), given.back())}});
    return common::kExitNormal;
}

}  // namespace gtd::docs
