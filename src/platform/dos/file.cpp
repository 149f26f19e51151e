/*
 * Turns the handle-returning calls of Files into owning File objects: a success is wrapped at
 * once, a failure passes on the same DOS error with nothing to close.
 */
#include "platform/dos/file.hpp"

namespace gtd::dos {

namespace {

Result<File> owned(Files& files, Result<std::uint16_t> opened) {
    if (!opened.ok()) return Result<File>::failure(opened.error);
    return Result<File>{File(files, opened.value)};
}

}  // namespace

Result<File> File::open(Files& files, std::string_view dos_path, OpenMode mode) {
    return owned(files, files.open(dos_path, mode));
}

Result<File> File::create(Files& files, std::string_view dos_path, std::uint8_t attributes) {
    return owned(files, files.create(dos_path, attributes));
}

Result<File> File::open_or_create(Files& files, std::string_view dos_path) {
    return owned(files, files.open_or_create(dos_path));
}

Result<File> File::begin_replace(Files& files, std::string_view dos_path, Replace replace) {
    return owned(files, files.begin_replace(dos_path, replace));
}

Result<File> File::begin_replace_host_file(Files& files, const std::filesystem::path& relative) {
    return owned(files, files.begin_replace_host_file(relative));
}

std::vector<Error> commit_replaces(Files& files, std::span<File> replacements) {
    std::vector<std::uint16_t> handles;
    handles.reserve(replacements.size());
    // Each File gives up its handle before the group commit, which ends them all; a File still
    // owning one would close that number again, perhaps after it was handed to another file.
    for (auto& file : replacements) handles.push_back(file.release());
    return files.commit_replaces(handles);
}

}  // namespace gtd::dos
