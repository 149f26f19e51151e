// The headless backend: input from a key script, screens and attributes appended to a file.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/screen/backend.hpp"
#include "platform/screen/key_script.hpp"
#include "platform/screen/screen_dump.hpp"

namespace gtd::screen {
namespace {

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(std::vector<ScriptStep> steps, std::FILE* dump)
        : steps_(std::move(steps)), dump_(dump) {}

    // Dumps the last screen before closing the file; append needs it still open.
    ~HeadlessBackend() override {
        append(screen_dump(shown_));
        if (dump_) std::fclose(dump_);
    }

    // Keeps a full copy, so later dumps show this state even if the caller changes its buffer.
    void present(const VideoBuffer& video) override { shown_ = video; }

    // Never waits: the script's next event, or `end` once it is used up.
    std::optional<Event> next_event(int) override {
        // Dump steps met on the way to the next event are carried out here, so they show what was
        // presented before this call.
        for (; next_ < steps_.size(); ++next_) {
            const ScriptStep& s = steps_[next_];
            // Moves past the event before returning, or the next call would deliver it again.
            if (s.kind == ScriptStep::Kind::event) return steps_[next_++].event;
            append(s.kind == ScriptStep::Kind::screen_dump ? screen_dump(shown_)
                                                           : attribute_dump(shown_));
        }
        // next_ stays at the end of the script, so further calls give end again.
        return Event{.kind = Event::Kind::end};
    }

    void suspend() override {}
    void resume() override {}

  private:
    void append(const std::string& text) {
        if (!dump_) return;
        std::fwrite(text.data(), 1, text.size(), dump_);
        std::fflush(dump_);  // what was dumped survives a crash further on
    }

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    // Owned by the backend; null when dumps are discarded.
    std::FILE* dump_;
    VideoBuffer shown_;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(std::string script, std::string dump_path,
                                               std::string* error) {
    // Parsed before the dump file is opened, so a faulty script does not create one.
    KeyScript parsed = parse_key_script(script);
    if (parsed.error) {
        if (error)
            *error = "key script line " + std::to_string(parsed.error->line) + ": " +
                     parsed.error->message;
        return nullptr;
    }
    std::FILE* dump = nullptr;
    if (!dump_path.empty()) {
        // Append mode keeps the dumps of earlier runs.
        dump = std::fopen(dump_path.c_str(), "ab");
        if (!dump) {
            if (error) *error = "cannot open " + dump_path + ": " + std::strerror(errno);
            return nullptr;
        }
    }
    // From here the backend owns the open file and closes it in its destructor.
    return std::make_unique<HeadlessBackend>(std::move(parsed.steps), dump);
}

}  // namespace gtd::screen
