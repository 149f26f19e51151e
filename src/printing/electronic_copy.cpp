#include "printing/electronic_copy.hpp"

#include <algorithm>
#include <string>

#include "customs/decimal_text.hpp"
#include "formats/scramble.hpp"
#include "formats/type_description.hpp"
#include "kit/diskette_check.hpp"
#include "kit/diskette_drive.hpp"
#include "kit/done_message.hpp"
#include "kit/program_files.hpp"
#include "platform/dos/file.hpp"
#include "platform/text/digits.hpp"
#include "printing/copy_checksum.hpp"
#include "printing/copy_making.hpp"

namespace gtd::output {

namespace {

constexpr std::string_view kImagePath = "dat\\ccmf.inp", kConvertedPath = "dat\\ccmf.out";
constexpr std::string_view kConverterData = "dat\\task.dat";
constexpr std::string_view kConverter = common::program_file::copy_converter;
constexpr std::size_t kCopyBlock = 2048;
constexpr std::size_t kWipeBytes = 512;
constexpr std::size_t kTypeProbe = 2048;
constexpr std::uint16_t kGoodsCountField = 15;

constexpr auto kProgress =
    "Подготовлено деклараций:    \r\nОбрабатывается декларация номер      "_cp;
constexpr std::size_t kProgressCountAt = 25, kProgressNumberAt = 30 + 32;
constexpr auto kPreparing = " Подготовка: 00% "_cp;
constexpr auto kDriveHeading = "  ЗАПИСЬ ЭЛЕКТРОННОЙ КОПИИ"_cp;
constexpr auto kChecking = " Проверка пригодности дискеты ... "_cp;
constexpr auto kWriting = " Ждите, идет запись на дискету ..."_cp;
constexpr auto kWriteError = " Ошибка записи файла на дискету "_cp;
constexpr auto kConverterFailed = " Ошибка подготовки электронной копии "_cp;
constexpr auto kLeftOut = " Декларация номер 00000 не включена в копию "_cp;
constexpr std::size_t kLeftOutNumberAt = 18;
constexpr std::uint8_t kWindowColour = 0x1F;
constexpr auto kNothingToCopy = " Нет деклараций, пригодных для электронной копии "_cp;
constexpr auto kFileWritten = "Файл "_cp;

// Create anew, 512 zero bytes, close, delete: the file is overwritten in place (not replaced)
// so that nothing of the copy stays readable on the disk.
void wipe(dos::Files& files, std::string_view path) {
    if (!files.exists(path)) return;
    const std::vector<std::uint8_t> zeros(kWipeBytes, 0);
    // Wiping is done as far as the disk allows; the copy's own outcome is told elsewhere.
    (void)files.write_file(path, zeros);
    (void)files.remove(path);
}

std::vector<std::uint8_t> progress_text(std::uint32_t count, std::uint16_t number) {
    std::vector<std::uint8_t> text(kProgress.begin(), kProgress.end());
    common::write_decimal_digits(count, std::span(text).subspan(kProgressCountAt, 3), 3);
    const auto digits = formats::number_digits(number);
    std::copy(digits.begin(), digits.end(), text.begin() + kProgressNumberAt);
    return text;
}

// A character of the copy file's name: letters and digits as they are, anything else (a path
// separator, a dot, a blank) as "_", so no text of a declaration can lead out of the root.
char name_character(std::uint8_t c) {
    return (text::is_digit(c)) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
               ? static_cast<char>(c)
               : '_';
}

// "a:\" + box 7's first three characters + characters 13-17 of the declarant + ".CCD".
std::string copy_file_name(char letter, const formats::HeaderRecord& last, const CopyMaking& m) {
    std::string name{letter, ':', '\\'};
    for (std::size_t i = 0; i < 3; ++i) name += name_character(last[367 + i]);
    for (std::size_t i = 12; i < 17; ++i) name += name_character(m.declarant[i]);
    return name + ".CCD";
}

// dat\task.exe made from its data file and run; true when it left the converted copy.
bool run_converter(Host& host) {
    auto& files = host.dos().files;
    host.text_window(kPreparing, kWindowColour);
    bool converted = false;
    if (auto program = files.read_file(kConverterData); program.ok()) {
        formats::descramble(program.value);
        if (files.replace_file(kConverter, program.value) == dos::error::none) {
            // A program that cannot be started is named by the host.
            const auto code = host.execute(kConverter, "");
            converted = code == 0 && files.exists(kConvertedPath);
            if (code != kNotFound && !converted) host.message(kConverterFailed);
        } else {
            host.message(kConverterFailed);
        }
    } else {
        host.message(kConverterFailed);
    }
    host.close_window();
    wipe(files, kConverter);
    wipe(files, kImagePath);
    return converted;
}

// The converted copy onto the diskette in blocks, through the safe replace: the copy file is
// there whole or not at all.
bool write_to_diskette(Host& host, const std::string& name) {
    auto& files = host.dos().files;
    auto source = dos::File::open(files, kConvertedPath, dos::OpenMode::read);
    if (!source.ok()) return false;
    auto target = dos::File::begin_replace(files, name);
    bool written = target.ok();
    std::vector<std::uint8_t> block(kCopyBlock);
    while (written) {
        auto got = source.value.read(block);
        if (!got.ok()) written = false;
        if (!written || got.value == 0) break;
        auto put = target.value.write(std::span(block).first(got.value));
        written = put.ok() && put.value == got.value;
    }
    // A copy not committed is dropped with its handle: nothing of it stays on the diskette.
    if (written) written = target.value.commit() == dos::error::none;
    if (!written) host.message(kWriteError);
    return written;
}

}  // namespace

std::vector<std::uint16_t> copy_candidates(Host& host, std::span<const std::uint16_t> numbers) {
    auto& files = host.dos().files;
    std::vector<std::uint16_t> counted;
    for (auto number : numbers) {
        auto start = formats::read_file_start(files, formats::declaration_path(number), kTypeProbe);
        // A file too short to name its type is as unreadable as one that does not open.
        const auto type =
            start.ok() && start.value.size() >= 2
                ? formats::read_type_description(files, formats::descramble_byte(start.value[1]))
                : formats::ReadResult<formats::TypeDescription>::failure(
                      formats::LayoutFault::malformed);
        if (!type.ok()) {
            // Marked but unreadable, or of a type the root does not describe: said, not lost.
            std::vector<std::uint8_t> text(kLeftOut.begin(), kLeftOut.end());
            const auto digits = formats::number_digits(number);
            std::copy(digits.begin(), digits.end(), text.begin() + kLeftOutNumberAt);
            host.message(text);
            continue;
        }
        // A type without a goods count (box 5) is not a declaration the copy carries.
        if (type.value.find(formats::TypeRecord::header, kGoodsCountField))
            counted.push_back(number);
    }
    return counted;
}

bool write_electronic_copy(Host& host, std::span<const std::uint16_t> numbers,
                           const DeclarationSource& load) {
    const auto making = read_copy_making(host);
    if (!making) return false;
    auto& files = host.dos().files;
    CopyImage image(making->declaration_header, making->goods_header);
    std::optional<formats::HeaderRecord> last;
    bool shown = false;
    for (auto number : numbers) {
        if (shown) host.close_window();
        host.text_window(progress_text(image.declarations() + 1, number), kWindowColour);
        shown = true;
        const auto d = load(number);
        if (!d) continue;
        add_to_image(*making, *d, image);
        last = d->header;
    }
    if (shown) host.close_window();
    if (!last) {
        host.message(kNothingToCopy);
        return true;
    }

    const auto today = host.dos().clock().date();
    const auto bytes =
        image.bytes(making->declarant, formats::dbase_date(today.year, today.month, today.day));
    if (files.replace_file(kImagePath, bytes) != dos::error::none) {
        wipe(files, kImagePath);
        host.message(kWriteError);
        return true;
    }
    if (!run_converter(host)) {
        wipe(files, kConvertedPath);
        return true;
    }
    if (const auto drive = common::choose_diskette_drive(host, kDriveHeading)) {
        std::uint64_t size = 0;
        if (auto handle = dos::File::open(files, kConvertedPath, dos::OpenMode::read);
            handle.ok()) {
            if (auto end = handle.value.seek(0, dos::SeekFrom::end); end.ok()) size = end.value;
        }
        if (common::test_diskette(host, *drive, {kChecking, true, size})) {
            const char letter = common::drive_letter(*drive);
            host.text_window(kWriting, kWindowColour);
            const auto name = copy_file_name(letter, *last, *making);
            const bool written = write_to_diskette(host, name);
            host.close_window();
            if (written)
                common::say_done(
                    host, {{common::kDeclarationsWritten, common::count_text(image.declarations())},
                           {kFileWritten, name}});
        }
    }
    wipe(files, kConvertedPath);
    return true;
}

std::optional<std::array<std::uint8_t, 10>> declaration_checksum(Host& host,
                                                                 const formats::Declaration& d) {
    const auto making = read_copy_making(host);
    if (!making) return std::nullopt;
    return checksum_text(declaration_sum(*making, d));
}

}  // namespace gtd::output
