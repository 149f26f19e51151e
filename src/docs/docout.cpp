/*
 * Leads the operator from the choice of declarations and drive to the finished export. An empty
 * choice, no drive or a diskette that fails its test ends the program with the normal exit code.
 * Export::run creates the two tables and the transfer file, hands the numbers one by one to
 * export_one and commits at the end. A failure travels back up as the text to show, nullopt
 * meaning success, and docout_main prints it after discarding the tables.
 */
#include "docs/docout.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/diskette_check.hpp"
#include "common/diskette_drive.hpp"
#include "common/exit_code.hpp"
#include "common/host_check.hpp"
#include "common/screen_routines.hpp"
#include "docs/docdel_choice.hpp"
#include "docs/docout_columns.hpp"
#include "docs/docout_files.hpp"
#include "docs/docout_rows.hpp"
#include "formats/dbase_append.hpp"
#include "formats/declaration_file.hpp"
#include "formats/scramble.hpp"
#include "formats/transfer_file.hpp"
#include "formats/type_description.hpp"

namespace gtd::docs {

namespace {

constexpr auto kTitle = " КОПИРОВАНИЕ ДЕКЛАРАЦИЙ НА ДРУГОЙ КОПЬЮТЕР "_cp;
constexpr auto kHeading = "     ЭКСПОРТ ДЕКЛАРАЦИЙ"_cp;
constexpr auto kChecking = "Проверка пригодности дискеты ..."_cp;
constexpr auto kProgress = " Записывается декларация номер       "_cp;
// The words and spaces before the number fill bytes 0 to 30, so its five digits cover the blanks
// at 31 to 35.
constexpr std::size_t kProgressNumberAt = 31;
constexpr std::uint8_t kProgressColour = 0x1F;
constexpr auto kSkipped = " Декларация номер 00000 не прочитана "_cp;
constexpr std::size_t kSkippedNumberAt = 18;

constexpr auto kCannotCreate = "Невозможно создать на диске файл с указанным Вами именем\r\n"_cp;
constexpr auto kHeaderWriteError = "Ошибка записи файла базы данных\r\n"_cp;
constexpr auto kWriteError = "Ошибка записи файла БД\r\n"_cp;
constexpr auto kReadError = "Ошибка чтения файла БД\r\n"_cp;
constexpr auto kSeekError = "Ошибка позициониpования файла БД\r\n"_cp;  // Latin "p", as shipped
constexpr auto kNotDbase = "Ошибка: данный файл не имеет формата dBASE\r\n"_cp;
constexpr auto kTransferWriteError = " Ошибка записи файла на дискету \r\n"_cp;

// For real faults only: DbaseFault::none has no case here and would come out as the write error,
// so callers rule it out first.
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

// The digits overwrite the text and do not lengthen it: 41 at kSkippedNumberAt turns "00000" into
// "00041". The text must have room for all the digits from `at` on, as nothing checks it.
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
    Export(Host& host, char letter)
        : host_(host), files_(host.dos().files), letter_(letter), today_([&] {
              // The date is read once, so both tables get the same one even when the export runs
              // past midnight.
              const auto d = host.dos().clock().date();
              return formats::dbase_date(d.year, d.month, d.day);
          }()) {}

    // Nullopt when it went through; otherwise the text that tells why it stopped.
    std::optional<ByteSpan> run(const std::vector<std::uint16_t>& numbers) {
        // The tables come before the progress window, so this failure returns directly; once the
        // window is open, each return has to go through close_progress.
        if (formats::create_dbase_table(files_, work(kDeclarationTable),
                                        table_fields(kDeclarationColumns), today_) ||
            formats::create_dbase_table(files_, work(kGoodsTable), table_fields(kGoodsColumns),
                                        today_))
            return bytes_of(kCannotCreate);
        host_.open_progress(bytes_of(kProgress), kProgressColour);
        auto created = files_.begin_replace(on_drive(kTransferFile, letter_));
        if (!created.ok()) return close_progress(bytes_of(kCannotCreate));
        transfer_ = created.value;
        std::optional<ByteSpan> stopped;
        // The assignment is the test: the first text that comes back ends the loop, while a
        // skipped declaration gives nullopt and the loop goes on.
        for (auto number : numbers)
            if ((stopped = export_one(number))) break;
        // The three files take their names together: the transfer file, then the tables.
        if (!stopped && (files_.commit_replace(transfer_) != dos::error::none ||
                         commit_tables(files_, letter_) != dos::error::none))
            stopped = bytes_of(kTransferWriteError);
        else if (stopped)
            files_.close(transfer_);  // not committed: the last export's file stays
        return close_progress(stopped);
    }

  private:
    std::string work(const ExportTable& t) const { return on_drive(t.work, letter_); }

    // Hands `why` back unchanged, so that a return statement can close the window and report its
    // outcome, success included, in one step.
    std::optional<ByteSpan> close_progress(std::optional<ByteSpan> why) {
        host_.close_window();
        return why;
    }

    // Nullopt means "go on", whether the declaration was exported or skipped with a message; only
    // a failed write to the transfer file or a table fault stops the run.
    std::optional<ByteSpan> export_one(std::uint16_t number) {
        host_.renew_progress(with_digits(kProgress, kProgressNumberAt, number));
        auto file = files_.read_file(formats::declaration_path(number));
        std::optional<formats::TypeDescription> type;
        // Byte 1 of the stored file is the scrambled type, hence at least two bytes. It is
        // descrambled alone because the file must stay as stored for now.
        if (file && file->size() > 1)
            type = formats::read_type_description(files_, formats::descramble_byte((*file)[1]));
        // A missing or too short file leaves `type` empty, and testing that first keeps the later
        // conditions from dereferencing an empty `file`.
        if (!type || file->size() < type->header_length() ||
            file->size() > formats::kTransferMaxLength) {
            host_.message(with_digits(kSkipped, kSkippedNumberAt, number));
            return std::nullopt;
        }
        const auto head = formats::encode_transfer_head(static_cast<std::uint32_t>(file->size()),
                                                        formats::descramble_byte((*file)[1]));
        if (!write_transfer(head) || !write_transfer(*file)) return bytes_of(kTransferWriteError);

        // Works in place, so it has to follow both the head, which descrambles the type byte
        // itself, and the copy into the transfer file, which takes the bytes as stored.
        formats::descramble(*file);
        const std::span<const std::uint8_t> plain(*file);
        if (auto fault = append_rows(kDeclarationTable, kDeclarationColumns, *type,
                                     formats::TypeRecord::header,
                                     plain.first(type->header_length()), number);
            fault != formats::DbaseFault::none)
            return fault_text(fault);
        // All that follows the header is read as goods items laid end to end; a file that ends
        // with its header adds no row here.
        if (auto fault =
                append_rows(kGoodsTable, kGoodsColumns, *type, formats::TypeRecord::goods_item,
                            plain.subspan(type->header_length()), number);
            fault != formats::DbaseFault::none)
            return fault_text(fault);
        return std::nullopt;
    }

    bool write_transfer(std::span<const std::uint8_t> bytes) {
        auto written = files_.write(transfer_, bytes);
        // A full disk shows in DOS as a successful write of fewer bytes than asked for, so the
        // count is compared too.
        return written.ok() && written.value == bytes.size();
    }

    // The rows of one table from consecutive records of one kind (a part record at the end of
    // the file is left out).
    formats::DbaseFault append_rows(const ExportTable& table, std::span<const ExportColumn> columns,
                                    const formats::TypeDescription& type, formats::TypeRecord kind,
                                    std::span<const std::uint8_t> records, std::uint16_t number) {
        formats::DbaseAppender appender(files_);
        if (auto fault = appender.open(work(table)); fault != formats::DbaseFault::none)
            return fault;
        const std::size_t length = type.record_length(kind);
        // With records of 100 bytes, 250 bytes give rows at 0 and 100 and leave 50 over. `at`
        // never passes the end, so the unsigned difference cannot wrap; a length of 0 would loop
        // forever without its test.
        for (std::size_t at = 0; length > 0 && records.size() - at >= length; at += length) {
            build_row(columns, type, kind, records.subspan(at, length), number, row_);
            if (auto fault = appender.append(row_); fault != formats::DbaseFault::none)
                return fault;
            // One declaration gives one header row, even if the record length fitted more than
            // once into the bytes passed.
            if (kind == formats::TypeRecord::header) break;
        }
        return appender.close(today_);
    }

    Host& host_;
    dos::Files& files_;
    char letter_;
    formats::DbaseDate today_;
    // The handle from begin_replace, good for writing until run commits or closes it.
    std::uint16_t transfer_ = 0;
    std::vector<std::uint8_t> row_;
};

}  // namespace

int docout_main(Host& host) {
    if (auto e = common::check_host(host, *common::host_version_request(kDocoutName))) return e;
    const auto numbers = choose_declarations(host, bytes_of(kTitle), "doc"_cp);
    if (numbers.empty()) return common::kExitNormal;
    const auto drive = common::choose_diskette_drive(host, bytes_of(kHeading));
    if (!drive) return common::kExitNormal;
    if (!common::test_diskette(host, *drive, {bytes_of(kChecking), true, std::nullopt}))
        return common::kExitNormal;

    const char letter = common::drive_letter(*drive);
    auto& files = host.dos().files;
    // The Export object is gone after this line, but the text stays valid, as each one run can
    // return is a constant of this file.
    const auto stopped = Export(host, letter).run(numbers);
    if (!stopped) return common::kExitNormal;
    discard_tables(files, letter);
    common::clear_screen(host.video());
    common::print_text(host, *stopped);
    return common::kExitFatal;
}

}  // namespace gtd::docs
