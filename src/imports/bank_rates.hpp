#pragma once
// The national bank's published daily exchange rates in its two forms: JSON, an array of
// objects {r030, txt, rate, cc, exchangedate}, and XML, <exchange> holding one <currency> per
// rate with the same five elements. Every fact of a rate keeps the place it was read from, so a
// refusal names it.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "imports/input_place.hpp"

namespace gtd::imports {

struct BankValue {
    std::string text;  // as written (a JSON number in its own digits)
    InputPlace place;
};

struct BankRate {
    InputPlace place;   // the object or element of the rate
    BankValue number;   // r030, the currency's ISO number
    BankValue name;     // txt
    BankValue rate;     // hryvnias per unit
    BankValue letters;  // cc
    BankValue date;     // exchangedate, DD.MM.YYYY
};

// The rates of a file's text (UTF-8, a byte order mark allowed), JSON or XML by its first
// character; the parser's fault, or one of a rate lacking a field, at its place.
std::variant<std::vector<BankRate>, InputFault> read_bank_rates(std::string_view text);

}  // namespace gtd::imports
