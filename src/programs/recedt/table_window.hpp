#pragma once
// The table window of the record editor: as many fields of each record as fit, at most 12
// records at a time, and the keys and clicks that act on it.
#include <cstddef>
#include <vector>

#include "programs/recedt/session.hpp"

namespace gtd::tools::recedt {

inline constexpr std::size_t kMostTableRows = 12;
// A row of the table (a blank, then each field and a bar) stays below this width.
inline constexpr int kRowWidthLimit = 78;

struct Column {
    std::size_t field;  // from 1
    int width;          // as shown
};

// The fields shown, from the first on; a first field too wide for the screen is cut.
std::vector<Column> table_columns(const formats::DictionaryHeader& header);
// Rows of the window for a table of `count` records.
std::size_t table_rows(std::size_t count);
// The window rectangle, frame included.
Rect table_rectangle(const std::vector<Column>& columns, std::size_t rows);
// The view with `position` current and in the top row, or the last rows of the table when
// fewer records follow it than the window has rows.
TableView view_from(std::size_t position, std::size_t count);

// Runs the table until the operator leaves; the exit code.
int run_table_window(DictionaryEditor& session);

}  // namespace gtd::tools::recedt
