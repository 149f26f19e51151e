#pragma once
// The box 44 document archive: lines 1-7 of box 44 remember every document text and date the
// operator gave them, one file per line (dat\oldoc1.dat ... dat\oldoc7.dat, 41-byte scrambled
// records: 33 characters of text, 8 of date), and F2 on a line offers that line's archive.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text/cp866.hpp"
#include "programs/declar/form_editor.hpp"

namespace gtd::editor {

inline constexpr std::size_t kRememberedLineSize = 41;  // text and date
using RememberedLine = std::array<std::uint8_t, kRememberedLineSize>;

inline constexpr auto kEmptyArchive = "Архив по данному виду документов пока пуст"_cp;
inline constexpr auto kArchiveTitle = " АРХИВ ДОКУМЕНТОВ "_cp;

// The whole records of a remembered-lines file, plain, in file order; nullopt when the file
// cannot be read.
std::optional<std::vector<RememberedLine>> read_remembered_lines(dos::Files& files,
                                                                 std::string_view dos_path);

// F2 on a box 44 line: its archive in a window; the line chosen (Enter, F9 or a click) takes
// the text and date. A missing archive is reported.
void choose_document(FormEditor& editor, const formats::FieldDescriptor& field);

// The goods item's box 44 lines 1-7 whose text does not start with a blank go into their
// archives, each unless an equal record is there (a missing file is created).
void remember_document_lines(EditorSession& session);

}  // namespace gtd::editor
