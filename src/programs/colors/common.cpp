#include "programs/colors/common.hpp"

#include "kit/save_texts.hpp"
#include "platform/dos/file.hpp"

namespace gtd::tools::colors {

std::size_t read_start(Host& host, std::string_view dos_path, MutableBytes buffer) {
    dos::Files& files = host.dos().files;
    auto opened = dos::File::open(files, dos_path, dos::OpenMode::read);
    if (!opened.ok()) return 0;
    auto read = opened.value.read(buffer);
    return read.ok() ? read.value : 0;
}

bool save_file(Host& host, std::string_view dos_path, ByteSpan bytes) {
    if (host.dos().files.replace_file(dos_path, bytes) == dos::error::none) return true;
    host.message(common::kDiskWriteError);
    return false;
}

}  // namespace gtd::tools::colors
