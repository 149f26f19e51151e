#include "formats/dbase_append.hpp"

#include <algorithm>

namespace gtd::formats {

namespace {

bool write_all(dos::Files& files, std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    auto written = files.write(handle, bytes);
    return written.ok() && written.value == bytes.size();
}

}  // namespace

std::uint16_t create_dbase_table(dos::Files& files, std::string_view dos_path,
                                 std::span<const DbaseField> fields, DbaseDate date) {
    auto bytes = encode_dbase_header(fields, 0, date);
    bytes.push_back(kDbaseFileEnd);
    return files.write_file(dos_path, bytes);
}

DbaseAppender::~DbaseAppender() {
    if (open_) files_.close(handle_);
}

DbaseFault DbaseAppender::open(std::string_view dos_path) {
    auto opened = files_.open(dos_path, dos::OpenMode::read_write);
    if (!opened.ok()) return DbaseFault::read;
    handle_ = opened.value;
    open_ = true;
    header_bytes_.assign(kDbaseHeaderReadMax, 0);
    auto got = files_.read(handle_, header_bytes_);
    if (!got.ok()) return DbaseFault::read;
    header_bytes_.resize(got.value);
    const auto checked = check_dbase_header(header_bytes_);
    if (!checked) return DbaseFault::not_dbase;
    header_ = *checked;
    header_bytes_.resize(header_.header_length);
    if (header_.end_offset() > 0x7FFFFFFF) return DbaseFault::not_dbase;
    auto moved =
        files_.seek(handle_, static_cast<std::int32_t>(header_.end_offset()), dos::SeekFrom::start);
    if (!moved.ok()) return DbaseFault::seek;
    std::uint8_t end = 0;
    auto end_read = files_.read(handle_, std::span(&end, 1));
    if (!end_read.ok()) return DbaseFault::read;
    if (end_read.value != 1 || end != kDbaseFileEnd) return DbaseFault::not_dbase;
    added_ = 0;
    return DbaseFault::none;
}

DbaseFault DbaseAppender::append(std::span<const std::uint8_t> record) {
    if (!open_) return DbaseFault::write;
    const auto at = header_.end_offset() + std::uint64_t{added_} * header_.record_length;
    if (at > 0x7FFFFFFF) return DbaseFault::seek;
    auto moved = files_.seek(handle_, static_cast<std::int32_t>(at), dos::SeekFrom::start);
    if (!moved.ok()) return DbaseFault::seek;
    row_.assign(header_.record_length, ' ');
    std::copy_n(record.begin(), std::min(record.size(), row_.size()), row_.begin());
    row_.push_back(kDbaseFileEnd);
    if (!write_all(files_, handle_, row_)) return DbaseFault::write;
    ++added_;
    return DbaseFault::none;
}

DbaseFault DbaseAppender::close(DbaseDate date) {
    if (!open_) return DbaseFault::none;
    auto fault = DbaseFault::none;
    if (added_ > 0) {
        set_dbase_header(header_bytes_, header_.records + added_, date);
        auto moved = files_.seek(handle_, 0, dos::SeekFrom::start);
        if (!moved.ok() || !write_all(files_, handle_, header_bytes_))
            fault = DbaseFault::header_write;
    }
    open_ = false;
    if (files_.close(handle_) != dos::error::none && fault == DbaseFault::none)
        fault = DbaseFault::header_write;
    return fault;
}

}  // namespace gtd::formats
