#pragma once
// A CSV table as offices save them from a spreadsheet: UTF-8 with or without a byte order mark,
// or Windows-1251; fields separated by commas or semicolons (the header row decides); quoted
// fields as RFC 4180 has them (doubled quotes inside, separators and line ends allowed). Our
// own reader: the Debian CSV libraries give no place of a field, and a refusal must name it.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "imports/input_place.hpp"

namespace gtd::imports {

struct CsvField {
    std::string text;  // UTF-8, quotes undone
    InputPlace place;  // where the field starts in the file
};

struct CsvTable {
    std::vector<CsvField> header;
    std::vector<std::vector<CsvField>> rows;  // each as wide as the header; blank lines left out
};

// The table of a file's bytes; a quote out of place, a quoted field the file ends inside, or a
// row of another width than the header is refused at its place.
std::variant<CsvTable, InputFault> read_csv_table(std::string_view bytes);

// A field's text without the blanks and tabs around it.
std::string trimmed(std::string_view text);

// The bytes as UTF-8: as they are when they are UTF-8, else read as Windows-1251.
std::string csv_text_as_utf8(std::string_view bytes);

}  // namespace gtd::imports
