#pragma once
// The crash-safety tests' way to kill a save half-way: when GTD_SAVE_STOP=N is set, the
// process kills itself (SIGKILL, nothing flushed, nothing cleaned) on reaching the N-th step
// that changes a file: a create, a write, a flush, a rename, a deletion. Unset, it costs one
// comparison per step.
#include <atomic>
#include <cstdint>

namespace gtd::dos {

inline constexpr const char* kSaveStopVariable = "GTD_SAVE_STOP";

class SaveStop {
  public:
    // Reads the variable once; anything but a positive number leaves the steps alone.
    SaveStop();
    // One step that changes a file is about to run (from any thread: a group of deletions
    // runs on several).
    void step();

  private:
    std::uint64_t stop_at_ = 0;
    std::atomic<std::uint64_t> steps_ = 0;
};

}  // namespace gtd::dos
