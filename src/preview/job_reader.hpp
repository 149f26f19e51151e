#pragma once
// What the readers of printer jobs share: the job's bytes taken one at a time and the pages
// they print, the last one kept when it holds anything.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "preview/printed_page.hpp"

namespace gtd::preview {

// Reader::step() is the language's own: it takes at least one byte of the job a call.
template <class Reader>
class JobReader {
  public:
    std::vector<PrintedPage> read() {
        while (more()) static_cast<Reader*>(this)->step();
        if (!page_.empty()) pages_.push_back(std::move(page_));
        return std::move(pages_);
    }

  protected:
    explicit JobReader(const std::vector<std::uint8_t>& job) : job_(job) {}

    // The next byte, 0 past the end.
    std::uint8_t next() { return at_ < job_.size() ? job_[at_++] : 0; }
    bool more() const { return at_ < job_.size(); }

    const std::vector<std::uint8_t>& job_;
    std::size_t at_ = 0;
    std::vector<PrintedPage> pages_;
    PrintedPage page_;
};

}  // namespace gtd::preview
