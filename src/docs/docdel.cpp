#include "docs/docdel.hpp"

#include <algorithm>
#include <array>

#include "common/exit_code.hpp"
#include "docs/docdel_choice.hpp"
#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {

constexpr auto kListTitle = " УДАЛЕНИЕ НЕНУЖНЫХ ДЕКЛАРАЦИЙ "_cp;
constexpr auto kDeleteQuestion = "Удалить указанные декларации?"_cp;
constexpr auto kWorkingDirectory = "doc"_cp;
// The yes/no box takes its question from this many bytes of the exchange buffer.
constexpr std::size_t kQuestionArea = 100;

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
    // A file gone meanwhile or one that cannot be deleted does not stop the others.
    for (auto number : numbers) host.dos().files.remove(formats::declaration_path(number));
    return common::kExitNormal;
}

}  // namespace gtd::docs
