/*
 * Moves the declarations the operator chooses between the working directory and the archive, in
 * the direction given by the start mode. Transfers left unfinished earlier are settled first, and
 * chosen numbers settled that way count as moved without being moved again. The rest go to
 * move_declaration_files as one batch, with a progress window fed by its callback. Failures are
 * then reported one by one, and a closing message gives the count.
 */
#include "programs/archiv/archiv.hpp"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "formats/declaration_file.hpp"
#include "kit/declaration_choice.hpp"
#include "kit/done_message.hpp"
#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "programs/archiv/duplicates.hpp"
#include "programs/archiv/transfer.hpp"

namespace gtd::docs {

namespace {

constexpr auto kToArchiveTitle = " ПЕРЕНОС ДЕКЛАРАЦИЙ В АРХИВ "_cp;
constexpr auto kFromArchiveTitle = " ВОССТАНОВЛЕНИЕ ДЕКЛАРАЦИЙ ИЗ АРХИВА "_cp;
constexpr auto kProgressText = " Обрабатывается декларация номер 00000 "_cp;
constexpr auto kMoveFailed = " Декларация номер 00000 не перенесена "_cp;
constexpr auto kMovedToArchive = "Перенесено в архив деклараций: "_cp;
constexpr auto kMovedFromArchive = "Восстановлено из архива деклараций: "_cp;
constexpr auto kOpenElsewhere = " Декларация номер 00000 открыта на другом рабочем месте "_cp;

// One direction of the transfer, by start mode.
struct Direction {
    ByteSpan title;
    ByteSpan done;  // the closing word before the count
    DirectoryLetters listed;
    std::string_view source, target;  // the five zeros take the declaration number
};
// The start mode is the index: 0 moves into the archive, 1 brings back. The two entries mirror
// each other, with source and target exchanged.
constexpr Direction kDirections[] = {
    {bytes_of(kToArchiveTitle), bytes_of(kMovedToArchive), "doc"_cp, "doc\\00000.imd",
     "arc\\00000.imd"},
    {bytes_of(kFromArchiveTitle), bytes_of(kMovedFromArchive), "arc"_cp, "arc\\00000.imd",
     "doc\\00000.imd"},
};

// The progress window's colour: group 4, index 4.
constexpr std::uint16_t kProgressColourGroup = 4, kProgressColourIndex = 4;

// A text with the first five zeros in a row replaced by the number's five digits.
template <typename Text>
Text with_number(Text text, std::uint16_t number) {
    // The array ends with a terminating zero byte, which the search has to leave out; hence the -
    // 1 below.
    constexpr char kZeros[] = "00000";
    auto at = std::search(text.begin(), text.end(), std::begin(kZeros), std::end(kZeros) - 1);
    const auto digits = formats::number_digits(number);
    // Number 42 turns doc\00000.imd into doc\00042.imd. A text without five zeros in a row comes
    // back unchanged.
    if (at != text.end()) std::copy(digits.begin(), digits.end(), at);
    return text;
}

// The constant texts cannot be changed in place, so the number is written into a copy.
std::vector<std::uint8_t> numbered(ByteSpan text, std::uint16_t number) {
    return with_number(std::vector<std::uint8_t>(text.begin(), text.end()), number);
}

// The progress window opens for the first declaration; later ones renew its text.
class Progress {
  public:
    explicit Progress(Host& host) : host_(host) {}
    void show(std::uint16_t number) {
        const auto text = numbered(kProgressText, number);
        if (open_) {
            host_.renew_progress(text);
            return;
        }
        host_.open_progress(text, host_.colour(kProgressColourGroup, kProgressColourIndex));
        open_ = true;
    }
    void close() {
        // The window may not have been opened, for instance when every chosen declaration was
        // already settled; there is then nothing to close or restore.
        if (!open_) return;
        host_.close_window();
        host_.restore_key_labels();
        open_ = false;
    }

  private:
    Host& host_;
    bool open_ = false;
};

}  // namespace

int archiv_main(Host& host) {
    if (auto e = common::check_host(host, kArchivName)) return e;
    const auto mode = host.start_mode();
    // A start mode outside the table ends the program quietly, with the normal exit code.
    if (mode >= std::size(kDirections)) return common::kExitNormal;
    const Direction& direction = kDirections[mode];

    const auto numbers = choose_declarations(host, direction.title, direction.listed);
    if (numbers.empty()) return common::kExitNormal;
    auto& files = host.dos().files;
    // This must come before the moves are listed, since its result decides which of the chosen
    // numbers still need one. The directory pair is the same as for the moves.
    const auto settled = settle_interrupted_transfers(host, direction.source, direction.target);
    std::vector<std::uint16_t> moving;
    std::size_t moved = 0;
    for (auto number : numbers)
        if (std::find(settled.begin(), settled.end(), number) == settled.end())
            moving.push_back(number);
        else
            ++moved;
    // The lists moving, moves and results run in parallel: index k means the same declaration in
    // all three, and the progress callback relies on this too. Leaving a number out of one list
    // would put the wrong number into the messages.
    std::vector<DeclarationMove> moves;
    for (auto number : moving)
        moves.push_back({with_number(std::string(direction.source), number),
                         with_number(std::string(direction.target), number)});
    Progress progress(host);
    const auto results =
        move_declaration_files(files, moves, [&](std::size_t k) { progress.show(moving[k]); });
    for (std::size_t k = 0; k < moving.size(); ++k) {
        // A lock violation gets its own message, telling the operator that the declaration is in
        // use elsewhere; any other error gets the general one. Neither stops the loop, so every
        // result is looked at.
        if (results[k] == dos::error::lock_violation)
            host.message(numbered(kOpenElsewhere, moving[k]));
        else if (results[k] != dos::error::none)
            host.message(numbered(kMoveFailed, moving[k]));
        else
            ++moved;
    }
    progress.close();
    // The count covers the settled declarations and the successful moves, so it can be lower than
    // the number chosen, down to 0.
    if (!numbers.empty()) common::say_done(host, {{direction.done, common::count_text(moved)}});
    return common::kExitNormal;
}

}  // namespace gtd::docs
