#include "kit/transfer_files.hpp"

#include <algorithm>

#include "formats/declaration_file.hpp"

namespace gtd::docs {

namespace {
constexpr auto kProgress = " Записывается декларация номер       "_cp;
constexpr std::size_t kProgressNumberAt = 31;
}  // namespace

std::string on_drive(std::string_view path, char letter) {
    std::string on(path);
    if (!on.empty()) on[0] = letter;
    return on;
}

std::vector<std::uint8_t> progress_text(std::uint16_t number) {
    std::vector<std::uint8_t> text(kProgress.begin(), kProgress.end());
    if (number == 0) return text;
    const auto digits = formats::number_digits(number);
    std::copy(digits.begin(), digits.end(), text.begin() + kProgressNumberAt);
    return text;
}

}  // namespace gtd::docs
