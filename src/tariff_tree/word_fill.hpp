#pragma once
// A description's text filled into lines of a given width at word boundaries: the words of all
// its lines in order, one blank between them, a line ended before the word that would not fit;
// a word wider than a line is cut at the line's end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/nomenclature_files.hpp"

namespace gtd::tariff {

formats::DescriptionLines fill_words(const formats::DescriptionLines& lines, std::size_t width);

}  // namespace gtd::tariff
