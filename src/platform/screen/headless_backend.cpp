// The headless backend: input from a key script, screens and attributes appended to a file.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/screen/backend.hpp"
#include "platform/screen/key_script.hpp"
#include "platform/screen/screen_dump.hpp"

namespace gtd::screen {
namespace {

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(std::vector<ScriptStep> steps, std::FILE* dump, std::FILE* times)
        : steps_(std::move(steps)), dump_(dump), times_(times) {}

    ~HeadlessBackend() override {
        append(screen_dump(shown_));
        if (dump_) std::fclose(dump_);
        if (times_) {
            answered();
            std::fwrite(answer_times_.data(), 1, answer_times_.size(), times_);
            std::fclose(times_);
        }
    }

    // Keeps a full copy, so later dumps show this state even if the caller changes its buffer.
    void present(const VideoBuffer& video) override { shown_ = video; }

    // Never waits: the script's next event, or `end` once it is used up. A call that would
    // wait means the program has shown its answer to the key before.
    std::optional<Event> next_event(int timeout_ms) override {
        if (timeout_ms != 0) answered();
        for (; next_ < steps_.size(); ++next_) {
            const ScriptStep& s = steps_[next_];
            if (s.kind == ScriptStep::Kind::event) {
                const Event& event = steps_[next_++].event;
                if (event.kind == Event::Kind::key || event.kind == Event::Kind::mouse) {
                    answered();  // a polling program took this key before waiting
                    if (times_) handed_ = Clock::now();
                }
                return event;
            }
            append(s.kind == ScriptStep::Kind::screen_dump ? screen_dump(shown_)
                                                           : attribute_dump(shown_));
        }
        return Event{.kind = Event::Kind::end};
    }

    void suspend() override {}
    void resume() override {}

  private:
    using Clock = std::chrono::steady_clock;

    // The time from the key last handed out to now, in milliseconds, kept for the times file;
    // kept in memory until the end so that writing it takes no time from a key.
    void answered() {
        if (!handed_) return;
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - *handed_).count();
        char line[32];
        answer_times_.append(line, std::snprintf(line, sizeof line, "%.4f\n", ms));
        handed_.reset();
    }

    void append(const std::string& text) {
        if (!dump_) return;
        std::fwrite(text.data(), 1, text.size(), dump_);
        std::fflush(dump_);  // what was dumped survives a crash further on
    }

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    std::FILE* dump_;
    std::FILE* times_;
    std::optional<Clock::time_point> handed_;
    std::string answer_times_;
    VideoBuffer shown_;
};

}  // namespace

namespace {
Result<std::FILE*, std::string> open_for(const std::string& path, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!file) return failure("cannot open " + path + ": " + std::strerror(errno));
    return {file, {}};
}
}  // namespace

Result<std::unique_ptr<Backend>, std::string> make_headless_backend(std::string script,
                                                                    std::string dump_path,
                                                                    std::string times_path) {
    KeyScript parsed = parse_key_script(script);
    if (parsed.error)
        return failure("key script line " + std::to_string(parsed.error->line) + ": " +
                       parsed.error->message);
    Result<std::FILE*, std::string> dump{}, times{};
    if (!dump_path.empty() && !(dump = open_for(dump_path, "ab")).ok()) return failure(dump.error);
    if (!times_path.empty() && !(times = open_for(times_path, "wb")).ok()) {
        if (dump.value) std::fclose(dump.value);
        return failure(times.error);
    }
    std::unique_ptr<Backend> backend =
        std::make_unique<HeadlessBackend>(std::move(parsed.steps), dump.value, times.value);
    return {std::move(backend), {}};
}

}  // namespace gtd::screen
