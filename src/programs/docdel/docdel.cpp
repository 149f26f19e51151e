#include "programs/docdel/docdel.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "formats/declaration_file.hpp"
#include "kit/declaration_choice.hpp"
#include "kit/exit_code.hpp"

namespace gtd::docs {

namespace {

constexpr auto kListTitle = " УДАЛЕНИЕ НЕНУЖНЫХ ДЕКЛАРАЦИЙ "_cp;
constexpr auto kDeleteQuestion = "Удалить указанные декларации?"_cp;
constexpr auto kWorkingDirectory = "doc"_cp;
// A declaration that stays: it could not be deleted, or a workstation has it open.
constexpr auto kNotDeleted = " Декларация номер 00000 не удалена "_cp;
// The yes/no box takes its question from this many bytes of the exchange buffer.
constexpr std::size_t kQuestionArea = 100;

// false when the file stays although it is there.
bool delete_declaration(dos::Files& files, std::uint16_t number) {
    const auto path = formats::declaration_path(number);
    auto held = files.lock(path, dos::LockWait::no);
    if (held.error == dos::error::lock_violation) return false;
    const auto removed = files.remove(path);
    return removed == dos::error::none || removed == dos::error::file_not_found;
}

bool operator_confirms(Host& host) {
    std::array<std::uint8_t, kQuestionArea> question{};
    std::copy(kDeleteQuestion.begin(), kDeleteQuestion.end(), question.begin());
    host.exchange_put(question);
    return host.ask_yes_no(question) == answer::yes;
}

}  // namespace

int docdel_main(Host& host) {
    const auto numbers = choose_declarations(host, kListTitle, kWorkingDirectory);
    if (numbers.empty() || !operator_confirms(host)) return common::kExitNormal;
    // A file gone meanwhile is passed over silently; one that stays is reported, and neither
    // stops the others.
    for (auto number : numbers) {
        if (delete_declaration(host.dos().files, number)) continue;
        auto text = kNotDeleted;
        constexpr std::string_view kZeros = "00000";
        const auto digits = formats::number_digits(number);
        std::copy(digits.begin(), digits.end(),
                  std::search(text.begin(), text.end(), kZeros.begin(), kZeros.end()));
        host.message(text);
    }
    return common::kExitNormal;
}

}  // namespace gtd::docs
