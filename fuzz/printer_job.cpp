// Printer jobs as the spooler keeps them in host\spool, read through the DOS file API and given
// to the preview: any bytes, ESC/P or PCL, give pages without reading past the job.
#include <cstdint>
#include <vector>

#include "preview/printed_page.hpp"
#include "scratch_root.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto files = scratch::files();
    scratch::put_file("host/spool", "000001-00001.prn", {data, size});
    const auto job = files.read_file("host\\spool\\000001-00001.prn");
    if (!job.ok() || job.value.size() != size) __builtin_trap();
    for (const auto& page : gtd::preview::read_job(job.value)) (void)page.text();
    for (const auto& page : gtd::preview::read_escp_job(job.value)) (void)page.text();
    for (const auto& page : gtd::preview::read_pcl_job(job.value)) (void)page.text();
    return 0;
}
