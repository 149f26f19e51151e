// Printer jobs given to the preview: any bytes, ESC/P or PCL, give pages without reading past
// the job.
#include <cstdint>
#include <vector>

#include "preview/printed_page.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> job(data, data + size);
    for (const auto& page : gtd::preview::read_escp_job(job)) (void)page.text();
    for (const auto& page : gtd::preview::read_pcl_job(job)) (void)page.text();
    return 0;
}
