/*
 * Copies chosen declarations to a diskette as one transfer file and two dBASE tables. docout_main
 * asks for the declarations and the drive, then export_declarations runs one Export object, which
 * keeps the three open files, the type descriptions read so far and the count written. Each
 * declaration goes to the transfer file still scrambled and is then descrambled in memory to give
 * its table rows. The files get their names only after the last declaration, so a run stopped
 * before that leaves the previous export in place.
 */
#include "programs/docout/docout.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/crc32.hpp"
#include "formats/dbase_append.hpp"
#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"
#include "formats/transfer_file.hpp"
#include "formats/transfer_set.hpp"
#include "formats/type_description.hpp"
#include "kit/declaration_choice.hpp"
#include "kit/diskette_check.hpp"
#include "kit/diskette_drive.hpp"
#include "kit/done_message.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/screen_routines.hpp"
#include "kit/transfer_files.hpp"
#include "platform/dos/file.hpp"
#include "programs/docout/columns.hpp"
#include "programs/docout/rows.hpp"

namespace gtd::docs {

namespace {

constexpr auto kTitle = " КОПИРОВАНИЕ ДЕКЛАРАЦИЙ НА ДРУГОЙ КОПЬЮТЕР "_cp;
constexpr auto kHeading = "     ЭКСПОРТ ДЕКЛАРАЦИЙ"_cp;
constexpr auto kSkipped = " Декларация номер 00000 не прочитана "_cp;
// Offset of the five zeros in kSkipped, at one byte a character: a space, ten letters, a space,
// five letters and a space make 18.
constexpr std::size_t kSkippedNumberAt = 18;
// 32768 bytes a read, which fits the 16-bit count of a DOS read.
constexpr std::size_t kReadBackBlock = 0x8000;

constexpr auto kCannotCreate = "Невозможно создать на диске файл с указанным Вами именем\r\n"_cp;
constexpr auto kHeaderWriteError = "Ошибка записи файла базы данных\r\n"_cp;
constexpr auto kWriteError = "Ошибка записи файла БД\r\n"_cp;
constexpr auto kReadError = "Ошибка чтения файла БД\r\n"_cp;
constexpr auto kSeekError = "Ошибка позициониpования файла БД\r\n"_cp;  // Latin "p", as shipped
constexpr auto kNotDbase = "Ошибка: данный файл не имеет формата dBASE\r\n"_cp;
constexpr auto kTransferWriteError = " Ошибка записи файла на дискету \r\n"_cp;
constexpr auto kFilesWritten = "Файлы "_cp;

// The default also takes in DbaseFault::none, so callers test for that before they ask for a text.
ByteSpan fault_text(formats::DbaseFault fault) {
    switch (fault) {
        case formats::DbaseFault::not_dbase:
            return bytes_of(kNotDbase);
        case formats::DbaseFault::read:
            return bytes_of(kReadError);
        case formats::DbaseFault::seek:
            return bytes_of(kSeekError);
        case formats::DbaseFault::header_write:
            return bytes_of(kHeaderWriteError);
        default:
            return bytes_of(kWriteError);
    }
}

// The digits overwrite the placeholder and the length does not change, so the text needs room for
// all of them from position at onwards.
template <typename Text>
std::vector<std::uint8_t> with_digits(const Text& text, std::size_t at, std::uint16_t number) {
    std::vector<std::uint8_t> out(text.begin(), text.end());
    const auto digits = formats::number_digits(number);
    std::copy(digits.begin(), digits.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
}

// One export run onto one diskette.
class Export {
  public:
    // The date is taken once, so both tables carry the same one even when a run passes midnight.
    Export(Host& host, char letter)
        : host_(host), files_(host.dos().files), letter_(letter), today_([&] {
              const auto d = host.dos().clock().date();
              return formats::dbase_date(d.year, d.month, d.day);
          }()) {}

    // Nullopt when it went through; otherwise the text that tells why it stopped. The three
    // files are written through the safe replace and take their names together at the end
    // (commit_set); until then the last export's files stay as they were.
    std::optional<ByteSpan> run(const std::vector<std::uint16_t>& numbers) {
        // The order matters: each table is created through the handle that its begin has just
        // opened. The chain stops at the first failure, and abandon then closes whatever was
        // opened before it.
        if (!begin(kTransferFile, transfer_) || !begin(kDeclarationTable, declarations_) ||
            !begin(kGoodsTable, goods_) ||
            formats::create_dbase_table(files_, declarations_.handle(),
                                        table_fields(kDeclarationColumns), today_,
                                        formats::kDbaseCodePage866) != dos::error::none ||
            formats::create_dbase_table(files_, goods_.handle(), table_fields(kGoodsColumns),
                                        today_, formats::kDbaseCodePage866) != dos::error::none) {
            abandon();
            return bytes_of(kCannotCreate);
        }
        host_.open_progress(progress_text(0), kProgressColour);
        std::optional<ByteSpan> stopped;
        // A declaration that is skipped returns nullopt and the loop goes on; only a write or
        // table fault ends it.
        for (auto number : numbers)
            if ((stopped = export_one(number))) break;
        host_.close_window();
        if (stopped) {
            abandon();
            return stopped;
        }
        return commit_set();
    }

  private:
    // The three files take their names together: flushed as one group after the mark that
    // names them, which goes once the last has its name. A kill between the renames leaves
    // the mark beside a mixed set, and the import refuses that.
    std::optional<ByteSpan> commit_set() {
        // The order must match kTransferSet, because each handle takes its member name from there
        // by index.
        std::array<std::uint16_t, 3> handles{transfer_.handle(), declarations_.handle(),
                                             goods_.handle()};
        std::vector<formats::TransferSetMember> members;
        for (std::size_t k = 0; k < handles.size(); ++k) {
            auto member = set_member(handles[k]);
            if (!member) return abandoned(bytes_of(kTransferWriteError));
            member->name = set_member_name(kTransferSet[k]);
            members.push_back(*member);
        }
        // The mark is written before any rename. If it cannot be written, no file has taken its
        // new name yet and abandoning the run is still enough.
        const auto mark = on_drive(kTransferSetMark, letter_);
        if (files_.replace_file(mark, formats::encode_transfer_set(members)) != dos::error::none)
            return abandoned(bytes_of(kTransferWriteError));
        // The group commit takes the handles over: each ends there.
        for (auto* file : {&transfer_, &declarations_, &goods_}) file->release();
        const auto committed = files_.commit_replaces(handles);
        // One result comes back for each handle. With two of three renamed the mark stays and the
        // error text is returned; with three the mark goes and the run succeeds; with none the
        // mark goes and the error text is returned.
        const auto renamed = std::count(committed.begin(), committed.end(), dos::error::none);
        // With none renamed the old set stands whole and the mark would only refuse it.
        if (renamed == 0 || renamed == static_cast<std::ptrdiff_t>(committed.size()))
            (void)files_.remove(mark);  // a mark left beside a whole set names it truly
        if (renamed != static_cast<std::ptrdiff_t>(committed.size()))
            return bytes_of(kTransferWriteError);
        return std::nullopt;
    }

    // Size and CRC-32 of a file written, read back through its handle.
    std::optional<formats::TransferSetMember> set_member(std::uint16_t handle) {
        // Writing has left the position away from the start, and the CRC must cover the file from
        // its first byte.
        if (!files_.seek(handle, 0, dos::SeekFrom::start).ok()) return std::nullopt;
        formats::TransferSetMember member;
        std::vector<std::uint8_t> block(kReadBackBlock);
        for (;;) {
            const auto got = files_.read(handle, block);
            if (!got.ok()) return std::nullopt;
            // A read of zero bytes is the end of the file, so an empty file gives size 0 and the
            // initial CRC.
            if (got.value == 0) return member;
            // The CRC is carried from block to block, so the result does not depend on how many
            // bytes each read returns.
            member.crc = formats::crc32_continue(member.crc, std::span(block).first(got.value));
            member.size += got.value;
        }
    }

    // Lets commit_set give up and return its reason in one statement; for use only while the
    // handles are still owned here, before release.
    std::optional<ByteSpan> abandoned(ByteSpan why) {
        abandon();
        return why;
    }

    // The member is assigned only on success; after a failure it stays empty, which abandon can
    // clear like the others.
    bool begin(std::string_view name, dos::File& file) {
        auto begun = dos::File::begin_replace(files_, on_drive(name, letter_));
        if (begun.ok()) file = std::move(begun.value);
        return begun.ok();
    }
    // Files not committed are closed, which leaves the old ones in place.
    void abandon() {
        for (auto* file : {&transfer_, &declarations_, &goods_}) *file = {};
    }

    // Adds one declaration to all three files. Nullopt means the run may go on, also when the
    // declaration was skipped with a message; a text means that a file could not be written or a
    // table failed, and ends the run.
    std::optional<ByteSpan> export_one(std::uint16_t number) {
        host_.renew_progress(progress_text(number));
        auto read = files_.read_file(formats::declaration_path(number));
        std::vector<std::uint8_t>& file = read.value;
        const formats::TypeDescription* type = nullptr;
        // The second byte holds the type number and can be descrambled by itself, so the type is
        // known before the rest is touched.
        if (read.ok() && file.size() > 1) type = type_of(formats::descramble_byte(file[1]));
        // A failed read leaves type null, so this one test covers an unreadable file, a type
        // without a description, a file shorter than its header and one too long for a transfer
        // entry.
        if (!type || file.size() < type->header_length() ||
            file.size() > formats::kTransferMaxLength) {
            host_.message(with_digits(kSkipped, kSkippedNumberAt, number));
            return std::nullopt;
        }
        // The head is made before it is inserted: afterwards file.size() would count the head too,
        // and file[1] would be a byte of the head.
        const auto head = formats::encode_transfer_head(static_cast<std::uint32_t>(file.size()),
                                                        formats::descramble_byte(file[1]));
        file.insert(file.begin(), head.begin(), head.end());
        // Written before the descrambling below, as the import expects the entry in its stored,
        // scrambled form.
        if (!write_all(transfer_.handle(), file)) return bytes_of(kTransferWriteError);
        // Counted as soon as the entry is in the transfer file, even if a table fails afterwards.
        ++written_;

        // The head was never scrambled, so it is left out here.
        formats::descramble(std::span(file).subspan(head.size()));
        // A view into file, which must not change size while the rows are built from it.
        const auto plain = std::span<const std::uint8_t>(file).subspan(head.size());
        if (auto fault = append_rows(declarations_.handle(), kDeclarationColumns, *type,
                                     formats::TypeRecord::header,
                                     plain.first(type->header_length()), number);
            fault != formats::DbaseFault::none)
            return fault_text(fault);
        if (auto fault =
                append_rows(goods_.handle(), kGoodsColumns, *type, formats::TypeRecord::goods_item,
                            plain.subspan(type->header_length()), number);
            fault != formats::DbaseFault::none)
            return fault_text(fault);
        return std::nullopt;
    }

    // The type description of a declaration type, read once per run (nullptr: none).
    const formats::TypeDescription* type_of(std::uint8_t type_number) {
        // A failed read is remembered as nullopt, so a missing description is looked for once and
        // not again for each declaration of that type. The pointer returned stays valid as types
        // are added, since std::map does not move its elements.
        auto known = types_.find(type_number);
        if (known == types_.end()) {
            auto read = formats::read_type_description(files_, type_number);
            known = types_
                        .emplace(type_number,
                                 read.ok() ? std::optional(std::move(read.value)) : std::nullopt)
                        .first;
        }
        return known->second ? &*known->second : nullptr;
    }

    bool write_all(std::uint16_t handle, std::span<const std::uint8_t> bytes) {
        auto written = files_.write(handle, bytes);
        // A full diskette shows as a short count with no error.
        return written.ok() && written.value == bytes.size();
    }

    // The rows of one table from consecutive records of one kind (a part record at the end of
    // the file is left out).
    formats::DbaseFault append_rows(std::uint16_t table, std::span<const ExportColumn> columns,
                                    const formats::TypeDescription& type, formats::TypeRecord kind,
                                    std::span<const std::uint8_t> records, std::uint16_t number) {
        // The table is checked again for every declaration, as on opening it.
        formats::DbaseAppender appender(files_, table);
        if (auto fault = appender.check(); fault != formats::DbaseFault::none) return fault;
        const std::size_t length = type.record_length(kind);
        // A length of 0 would never advance, hence the first test. With items of 200 and 450 bytes
        // of records, rows are made at 0 and 200, and the last 50 bytes give none.
        for (std::size_t at = 0; length > 0 && records.size() - at >= length; at += length) {
            build_row(columns, type, kind, records.subspan(at, length), number, row_);
            if (auto fault = appender.append(row_); fault != formats::DbaseFault::none)
                return fault;
            // A declaration has one header, so its table gets a single row.
            if (kind == formats::TypeRecord::header) break;
        }
        // Reached also when no row was added, as for a declaration without goods items; a failed
        // append returns before it.
        return appender.finish(today_);
    }

  public:
    // The declarations in the transfer file.
    std::size_t written() const { return written_; }

  private:
    Host& host_;
    dos::Files& files_;
    char letter_;
    formats::DbaseDate today_;
    dos::File transfer_, declarations_, goods_;
    // A member so that its storage is used again from row to row.
    std::vector<std::uint8_t> row_;
    std::map<std::uint8_t, std::optional<formats::TypeDescription>> types_;
    std::size_t written_ = 0;
};

// "A:\DORVA.CCD, A:\DEKL.DBF, A:\GOOD.DBF": the three files of an export.
std::string export_file_names(char letter) {
    // Only the letters a to z are raised, which is enough for these fixed names and the drive
    // letter.
    std::string names;
    for (auto name : {kTransferFile, kDeclarationTable, kGoodsTable}) {
        if (!names.empty()) names += ", ";
        for (char c : on_drive(name, letter))
            names += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return names;
}

}  // namespace

// Runs the export without any dialogue about drive or choice. The count is filled in also when the
// export stopped, and written may be null when the caller does not need it.
std::optional<ByteSpan> export_declarations(Host& host, char letter,
                                            const std::vector<std::uint16_t>& numbers,
                                            std::size_t* written) {
    Export run(host, letter);
    auto stopped = run.run(numbers);
    if (written) *written = run.written();
    return stopped;
}

int docout_main(Host& host) {
    if (auto e = common::check_host(host, kDocoutName)) return e;
    const auto numbers = choose_declarations(host, bytes_of(kTitle), "doc"_cp);
    // An empty choice ends the program normally, before the operator is asked for a diskette.
    if (numbers.empty()) return common::kExitNormal;
    const auto drive = common::choose_diskette_drive(host, bytes_of(kHeading));
    if (!drive) return common::kExitNormal;
    if (!common::test_diskette(host, *drive, {bytes_of(kDisketteChecking), true, std::nullopt}))
        return common::kExitNormal;

    const char letter = common::drive_letter(*drive);
    std::size_t written = 0;
    const auto stopped = export_declarations(host, letter, numbers, &written);
    if (!stopped) {
        common::say_done(host, {{common::kDeclarationsWritten, common::count_text(written)},
                                {kFilesWritten, export_file_names(letter)}});
        return common::kExitNormal;
    }
    // A failed export leaves its reason on a cleared screen and returns the fatal exit code,
    // unlike a cancelled one, which returns the normal code.
    common::clear_screen(host.video());
    common::print_text(host, *stopped);
    return common::kExitFatal;
}

}  // namespace gtd::docs
