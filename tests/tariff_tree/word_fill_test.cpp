// Descriptions filled at word boundaries: the words of all lines in order, a word that does not
// fit moved to the next line, one wider than a line cut at its end.
#include "tariff_tree/word_fill.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gtd::tariff {
namespace {

formats::DescriptionLines lines_of(std::initializer_list<std::string> texts) {
    formats::DescriptionLines lines;
    for (const auto& t : texts) lines.emplace_back(t.begin(), t.end());
    return lines;
}

TEST(WordFill, LinesEndBetweenWords) {
    struct Row {
        formats::DescriptionLines source;
        std::size_t width;
        formats::DescriptionLines filled;
    } rows[] = {
        {lines_of({"aaa bbb ccc"}), 7, lines_of({"aaa bbb", "ccc"})},
        {lines_of({"aaa bbb ccc"}), 8, lines_of({"aaa bbb", "ccc"})},
        {lines_of({"aaa", "   bbb  ccc  "}), 20, lines_of({"aaa bbb ccc"})},
        {lines_of({"abcdefghij kl"}), 4, lines_of({"abcd", "efgh", "ij", "kl"})},
        {lines_of({"ab cdefghij"}), 4, lines_of({"ab", "cdef", "ghij"})},
        {lines_of({"    ", ""}), 5, lines_of({})},
        {lines_of({"exactly40exactly40exactly40exactly40abcd next"}), 40,
         lines_of({"exactly40exactly40exactly40exactly40abcd", "next"})},
    };
    for (const auto& r : rows) EXPECT_EQ(fill_words(r.source, r.width), r.filled) << r.width;
}

}  // namespace
}  // namespace gtd::tariff
