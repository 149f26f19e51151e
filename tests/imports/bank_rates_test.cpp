// The bank's two forms read with the places of their facts, and each malformed file refused at
// the place where it goes wrong.
#include "imports/bank_rates.hpp"
#include "imports/refused_at.hpp"

#include <gtest/gtest.h>

namespace gtd::imports {
namespace {

// Begins with the three bytes of the UTF-8 byte order mark, and its second object has a sixth
// field. Apart from these two it has the same facts as the JSON of the first test.
constexpr std::string_view kJson =
    "\xEF\xBB\xBF[\n"
    " {\"r030\":840,\"txt\":\"Долар США\",\"rate\":41.2537,\"cc\":\"USD\","
    "\"exchangedate\":\"03.01.2027\"},\n"
    " {\"r030\": 978, \"txt\": \"Євро\", \"rate\": 43.10, \"cc\": \"EUR\", "
    "\"exchangedate\": \"03.01.2027\", \"special\": null}\n"
    "]\n";

constexpr std::string_view kXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<exchange>\n"
    "  <currency>\n"
    "    <r030>840</r030><txt>Долар США</txt><rate>41.2537</rate>\n"
    "    <cc>USD</cc><exchangedate>03.01.2027</exchangedate>\n"
    "  </currency>\n"
    "</exchange>\n";

// Facts are kept as the text of the file together with the place where each was found, so a later
// step can still point at a bad value.
TEST(BankRates, JsonKeepsTheWrittenDigitsAndPlaces) {
    constexpr std::string_view json =
        "[\n {\"r030\":840,\"txt\":\"Долар США\",\"rate\":41.2537,\"cc\":\"USD\","
        "\"exchangedate\":\"03.01.2027\"},\n {\"r030\": 978, \"txt\": \"Євро\", \"rate\": 43.10,"
        " \"cc\": \"EUR\", \"exchangedate\": \"03.01.2027\"}\n]\n";
    const auto read = read_bank_rates(json);
    ASSERT_TRUE(std::holds_alternative<std::vector<BankRate>>(read));
    const auto& rates = std::get<std::vector<BankRate>>(read);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].number.text, "840");
    EXPECT_EQ(rates[0].rate.text, "41.2537");
    EXPECT_EQ(rates[1].rate.text, "43.10");  // the bank's digits, not a double's
    EXPECT_EQ(rates[1].letters.text, "EUR");
    EXPECT_EQ(rates[1].place.line, 3u);
    EXPECT_EQ(rates[1].place.column, 2u);
    // A fact's place is where its value starts, not its name. Counted in bytes, the four Cyrillic
    // letters before it would take eight and the column would be 43 instead of 39.
    EXPECT_EQ(rates[1].rate.place.line, 3u);
    EXPECT_EQ(rates[1].rate.place.column, 39u);  // columns in characters, "Євро" is 4
}

// A field the bank adds beside the five ("special": null) is passed over.
TEST(BankRates, XmlAndAByteOrderMarkReadAlike) {
    // The same call reads both forms; the caller does not say which one it passes.
    const auto xml = read_bank_rates(kXml);
    ASSERT_TRUE(std::holds_alternative<std::vector<BankRate>>(xml));
    const auto& rate = std::get<std::vector<BankRate>>(xml).at(0);
    EXPECT_EQ(rate.number.text, "840");
    EXPECT_EQ(rate.rate.text, "41.2537");
    EXPECT_EQ(rate.date.text, "03.01.2027");
    // In XML too, the fact and the currency element around it have places of their own.
    EXPECT_EQ(rate.rate.place.line, 4u);
    EXPECT_EQ(rate.place.line, 3u);

    const auto json = read_bank_rates(kJson);
    ASSERT_FALSE(std::holds_alternative<InputFault>(json));
    EXPECT_EQ(std::get<std::vector<BankRate>>(json).at(0).place.line, 2u);
}

// A fault is a line, a column and a reason, and each case checks all three. The reason is given as
// a fragment only, so the rest of the wording may change.
TEST(BankRates, MalformedFilesAreRefusedAtTheirPlace) {
    struct Case {
        std::string_view text;
        std::size_t line, column;
        std::string_view says;
    };
    // A wrong character or value is blamed where it stands, a missing field at the start of its
    // object or element. In the second case the first comma is in column 13 and the stray one in
    // 14; the object without a rate is blamed at its brace, 2:2. Leading blanks and line ends are
    // passed over before the form is chosen, so the plain word rates is refused at 3:3.
    const Case cases[] = {
        // truncated in the middle of an object: the place is the end of the file
        {"[\n {\"r030\":840,\"rate\":41.2", 2, 25, "end of input"},
        {"[\n {\"r030\":840,,", 2, 14, "not JSON"},
        {"[\n {\"r030\":840,\"txt\":\"x\",\"cc\":\"USD\",\"exchangedate\":\"03.01.2027\"}]", 2, 2,
         "no \"rate\""},
        {"{\"r030\":840}", 1, 1, "array"},
        {"[[1]]", 1, 2, "object"},
        {"[{\"r030\":840,\"rate\":{\"v\":1}}]", 1, 21, "text or a number"},
        {"[{\"r030\":840,\"rate\":true}]", 1, 21, "text or a number"},
        {"\n\n  rates", 3, 3, "neither"},
        {"", 1, 1, "empty"},
        {"<exchange>\n<currency><r030>840</r030>", 2, 27, "not XML"},
        {"<rates/>", 1, 1, "<exchange>"},
        {"<exchange>\n <item/></exchange>", 2, 2, "<currency>"},
        {"<exchange><currency><r030>840</r030></currency></exchange>", 1, 11, "no \"txt\""},
    };
    // The text is streamed after each check because a failure would otherwise not tell which case
    // it was.
    for (const auto& c : cases) {
        EXPECT_TRUE(refused_at(read_bank_rates(c.text), c.line, c.column, c.says)) << c.text;
    }
}

}  // namespace
}  // namespace gtd::imports
