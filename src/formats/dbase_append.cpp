/*
 * Creates empty tables and appends rows to existing ones through a handle the caller keeps open.
 * The appender works in the order check(), append() for each row, finish(): check() keeps the
 * header bytes and finds the end mark, append() only gathers rows in memory, and finish() writes
 * them in one go. After finish() has begun writing, another check() is needed before more rows are
 * accepted.
 */
#include "formats/dbase_append.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {

bool write_all(dos::Files& files, std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    auto written = files.write(handle, bytes);
    return written.ok() && written.value == bytes.size();
}

}  // namespace

dos::Error create_dbase_table(dos::Files& files, std::uint16_t handle,
                              std::span<const DbaseField> fields, DbaseDate date,
                              std::uint8_t language_driver) {
    auto bytes = encode_dbase_header(fields, 0, date, language_driver);
    bytes.push_back(kDbaseFileEnd);
    auto moved = files.seek(handle, 0, dos::SeekFrom::start);
    if (!moved.ok()) return moved.error;
    auto written = files.write(handle, bytes);
    if (!written.ok()) return written.error;
    // A write that succeeds but takes fewer bytes than asked is reported as a full disk.
    return written.value == bytes.size() ? dos::error::none : dos::error::disk_full;
}

DbaseFault DbaseAppender::check() {
    checked_ = false;
    if (!files_.seek(handle_, 0, dos::SeekFrom::start).ok()) return DbaseFault::seek;
    header_bytes_.assign(kDbaseHeaderReadMax, 0);
    auto got = files_.read(handle_, header_bytes_);
    if (!got.ok()) return DbaseFault::read;
    // Cut to what was really read, so that the check measures the header length against real bytes
    // and not the zero filling.
    header_bytes_.resize(got.value);
    const auto checked = check_dbase_header(header_bytes_);
    if (!checked) return DbaseFault::not_dbase;
    header_ = *checked;
    // The read may have run on into the records; finish() writes this buffer back at offset 0, so
    // it must hold the header alone.
    header_bytes_.resize(header_.header_length);
    // Seeking takes a signed 32-bit offset.
    if (header_.end_offset() > 0x7FFFFFFF) return DbaseFault::not_dbase;
    auto moved =
        files_.seek(handle_, static_cast<std::int32_t>(header_.end_offset()), dos::SeekFrom::start);
    if (!moved.ok()) return DbaseFault::seek;
    std::uint8_t end = 0;
    auto end_read = files_.read(handle_, std::span(&end, 1));
    if (!end_read.ok()) return DbaseFault::read;
    if (end_read.value != 1 || end != kDbaseFileEnd) return DbaseFault::not_dbase;
    added_ = 0;
    rows_.clear();
    checked_ = true;
    return DbaseFault::none;
}

DbaseFault DbaseAppender::append(std::span<const std::uint8_t> record) {
    if (!checked_) return DbaseFault::write;
    const auto at = rows_.size();
    // A short record is filled up with blanks and a long one is cut, so the rows stay aligned.
    rows_.resize(at + header_.record_length, ' ');
    std::copy_n(record.begin(), std::min<std::size_t>(record.size(), header_.record_length),
                rows_.begin() + static_cast<std::ptrdiff_t>(at));
    ++added_;
    return DbaseFault::none;
}

DbaseFault DbaseAppender::finish(DbaseDate date) {
    if (!checked_ || added_ == 0) return DbaseFault::none;
    checked_ = false;
    // The rows where the end mark was, a new end mark after them, then the header.
    rows_.push_back(kDbaseFileEnd);
    // With a 65-byte header and 3 records of 10 bytes the end mark lies at 95; two new rows take
    // 95 to 114 and the new mark goes to 115.
    if (header_.end_offset() + rows_.size() > 0x7FFFFFFF) return DbaseFault::seek;
    if (!files_.seek(handle_, static_cast<std::int32_t>(header_.end_offset()), dos::SeekFrom::start)
             .ok())
        return DbaseFault::seek;
    if (!write_all(files_, handle_, rows_)) return DbaseFault::write;
    // The header is written last, so the file's record count doesn't include the new rows until
    // they have been written in full.
    set_dbase_header(header_bytes_, header_.records + added_, date);
    if (!files_.seek(handle_, 0, dos::SeekFrom::start).ok() ||
        !write_all(files_, handle_, header_bytes_))
        return DbaseFault::header_write;
    return DbaseFault::none;
}

}  // namespace gtd::formats
