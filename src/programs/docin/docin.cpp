#include "programs/docin/docin.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"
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
#include "programs/docin/memory.hpp"
#include "programs/docin/store.hpp"

namespace gtd::docs {

namespace {

constexpr auto kHeading = "      ИМПОРТ ДЕКЛАРАЦИЙ"_cp;
constexpr std::string_view kPattern = "c:\\*.ccd";
constexpr auto kDamaged = " Файл dorva.ccd поврежден; остальные декларации не перенесены "_cp;
constexpr auto kUnreadable = " Файл dorva.ccd не читается "_cp;
constexpr auto kNotStored = " Декларация не записана на диск; перенос прерван "_cp;
constexpr auto kUndescribed =
    " Тип декларации 000 не описан; остальные декларации не перенесены "_cp;
constexpr auto kTypeDigits = "000"_cp;
constexpr auto kImportedBefore =
    " Декларации этого файла уже переносились; перенести их снова? "_cp;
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

// The type number written into a text at its three zeros.
std::vector<std::uint8_t> with_type(ByteSpan text, std::uint8_t type_number) {
    std::vector<std::uint8_t> out(text.begin(), text.end());
    const auto at = static_cast<std::size_t>(
        std::search(out.begin(), out.end(), kTypeDigits.begin(), kTypeDigits.end()) - out.begin());
    const auto digits = std::to_string(1000 + type_number);
    std::copy(digits.begin() + 1, digits.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
}

// The entries of the transfer file up to the first that cannot be used, with their types;
// why that one cannot (empty when every entry can).
struct UsableEntries {
    std::vector<IncomingDeclaration> incoming;
    std::vector<std::uint8_t> stopped;
};

UsableEntries usable_entries(
    dos::Files& files, const formats::TransferContents& contents,
    std::map<std::uint8_t, std::optional<formats::TypeDescription>>& types) {
    const auto type_of = [&](std::uint8_t number) -> const formats::TypeDescription* {
        auto known = types.find(number);
        if (known == types.end()) {
            auto read = formats::read_type_description(files, number);
            known = types
                        .emplace(number,
                                 read.ok() ? std::optional(std::move(read.value)) : std::nullopt)
                        .first;
        }
        return known->second ? &*known->second : nullptr;
    };
    UsableEntries usable;
    for (const auto& entry : contents.entries) {
        // The layout the declaration names in its own header is the one it is listed and
        // opened with here, so it must be the entry's and be described on this computer.
        const std::uint8_t own =
            entry.file.size() > 1 ? formats::descramble_byte(entry.file[1]) : entry.type_number;
        for (auto number : {entry.type_number, own})
            if (!type_of(number)) {
                usable.stopped = with_type(bytes_of(kUndescribed), number);
                return usable;
            }
        const auto* type = type_of(entry.type_number);
        if (own != entry.type_number || !entry_fits_type(entry.file, *type)) {
            usable.stopped.assign(kDamaged.begin(), kDamaged.end());
            return usable;
        }
        usable.incoming.push_back({entry.file, type});
    }
    if (contents.end != formats::TransferEnd::complete)
        usable.stopped.assign(kDamaged.begin(), kDamaged.end());
    return usable;
}

// Declarations an import has stored before are added again only when the operator says so;
// false when the import is cancelled.
bool leave_out_imported_before(Host& host, std::vector<IncomingDeclaration>& incoming,
                               std::vector<ImportedKey>& keys) {
    const auto before = imported_before(host.dos().files, keys);
    if (std::find(before.begin(), before.end(), true) == before.end()) return true;
    const auto again = host.ask_yes_no(bytes_of(kImportedBefore));
    if (again == 1) return true;
    if (again != 0) return false;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < incoming.size(); ++k)
        if (!before[k]) incoming[kept] = incoming[k], keys[kept++] = keys[k];
    incoming.resize(kept);
    keys.resize(kept);
    return true;
}

// The usable entries of the transfer file stored together; the first that cannot be used
// stops the import with a message, the ones before it are imported. The numbers they were
// given.
std::vector<std::uint16_t> import_entries(Host& host, const formats::TransferContents& contents) {
    auto& files = host.dos().files;
    std::map<std::uint8_t, std::optional<formats::TypeDescription>> types;
    auto usable = usable_entries(files, contents, types);
    std::vector<ImportedKey> keys;
    for (const auto& declaration : usable.incoming)
        keys.push_back(imported_key(declaration.file, *declaration.type));
    if (!leave_out_imported_before(host, usable.incoming, keys)) return {};
    // Remembered before they are named: a kill in between makes the next import ask rather
    // than add them again unasked. A root that cannot take the memory takes no declaration.
    if (remember_imports(files, keys) != dos::error::none) {
        host.message(bytes_of(kNotStored));
        return {};
    }
    bool shown = false;
    const auto stored = store_incoming(files, usable.incoming, [&](std::uint16_t number) {
        show_progress(host, number, !shown);
        shown = true;
    });
    if (shown) host.close_window();
    const bool all_stored =
        std::all_of(stored.begin(), stored.end(), [](auto n) { return n.has_value(); });
    if (!all_stored) usable.stopped.assign(kNotStored.begin(), kNotStored.end());
    if (!usable.stopped.empty()) host.message(usable.stopped);
    std::vector<std::uint16_t> given;
    for (const auto& number : stored)
        if (number) given.push_back(*number);
    return given;
}

}  // namespace

int docin_main(Host& host) {
    if (common::check_host(host, kDocinName)) return common::kExitNormal;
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

    // A set left half-way by an export is not imported at all.
    if (!transfer_set_whole(host.dos().files, letter)) {
        host.message(bytes_of(kDamaged));
        return common::kExitNormal;
    }
    auto bytes = host.dos().files.read_file(transfer);
    if (!bytes.ok()) {
        host.message(bytes_of(kUnreadable));
        return common::kExitNormal;
    }
    const auto contents = formats::split_transfer_file(bytes.value);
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
