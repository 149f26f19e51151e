/*
 * Reads single records of the scrambled goods archive, tests codes against display forms, and adds
 * records that are not yet stored. The two sides treat scrambling differently: read_record hands
 * out plain bytes, while append_new scrambles the candidate once and compares it with the file's
 * bytes as they lie. Appending goes in a fixed order of lock, open, scan and write, because the
 * scan yields the record count that gives the write position.
 */
#include "formats/goods_archive.hpp"

#include <algorithm>
#include <vector>

#include "formats/goods_code.hpp"
#include "formats/scramble.hpp"
#include "platform/dos/file.hpp"

namespace gtd::formats::goods_archive {

bool code_matches(std::span<const std::uint8_t> display, std::span<const std::uint8_t> code) {
    // Both sides are read as if padded with blanks, so an empty code matches only a display form
    // whose nine code places are blank; characters past the ninth are ignored.
    const auto shown = code_of_display(display);
    for (std::size_t i = 0; i < kCodeDigits; ++i)
        if ((i < code.size() ? code[i] : ' ') != shown[i]) return false;
    return true;
}

std::optional<Record> read_record(dos::Files& files, std::uint16_t handle, std::uint32_t offset) {
    auto moved = files.seek(handle, static_cast<std::int32_t>(offset), dos::SeekFrom::start);
    // The offset is in bytes, not a record number. A position at or past the end is caught below
    // by the short read.
    if (!moved.ok() || moved.value != offset) return std::nullopt;
    Record record;
    auto got = files.read(handle, record);
    if (!got.ok() || got.value != record.size()) return std::nullopt;
    descramble(record);
    return record;
}

Appended append_new(dos::Files& files, const Record& record, std::string_view path) {
    auto lock = files.lock(path);
    if (!lock.ok()) return Appended::unreadable;
    auto opened = dos::File::open_or_create(files, path);
    if (!opened.ok()) return Appended::unreadable;
    const std::uint16_t handle = opened.value.handle();
    // The caller's record stays plain. The comparison relies on equal first 292 bytes scrambling
    // to equal bytes, whatever follows them.
    Record stored = record;
    scramble(stored);
    std::uint32_t count = 0;
    bool present = false;
    // 191 records of 342 bytes, 65,322 in all.
    std::vector<std::uint8_t> chunk(kRecordSize * kRecordsPerRead);
    for (;;) {
        auto got = files.read(handle, chunk);
        // A record count short of the file's would put the new record over a stored one.
        if (!got.ok()) return Appended::unreadable;
        // Only whole records count: 1,000 bytes read give 2 records, 684 bytes, and the other 316
        // are left out.
        const std::size_t held = got.value / kRecordSize * kRecordSize;
        for (std::size_t at = 0; at < held && !present; at += kRecordSize)
            present = std::equal(stored.begin(), stored.begin() + kIdentitySize,
                                 chunk.begin() + static_cast<std::ptrdiff_t>(at));
        count += static_cast<std::uint32_t>(held / kRecordSize);
        // A short read marks the end of the file; an archive that fills its last chunk exactly
        // takes one more read, of 0 bytes. After a match the count may be partial, but then
        // nothing is written.
        if (present || got.value < chunk.size()) break;
    }
    bool kept = present;
    if (!present) {
        // A part record at the end is written over, so every record stays on its boundary.
        auto moved = files.seek(handle, static_cast<std::int32_t>(count * kRecordSize),
                                dos::SeekFrom::start);
        auto written = moved.ok() ? files.write(handle, stored)
                                  : dos::Result<std::uint16_t>::failure(moved.error);
        // A write can succeed with fewer bytes than asked, so the length is compared too.
        kept = written.ok() && written.value == stored.size();
    }
    return kept ? Appended::kept : Appended::not_written;
}

}  // namespace gtd::formats::goods_archive
