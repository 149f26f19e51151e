/*
 * Turns the text of a rates file into a list of rates or one fault with its place. read_bank_rates
 * picks an event parser by the first character after a byte order mark and blanks: JsonRates
 * behind nlohmann's SAX interface, or XmlRates behind expat. Both track nesting in depth_, gather
 * one rate at a time in a RateInProgress through the shared kFields table, and move it to the
 * result once its object or element closes with no field missing. The first fault ends the
 * reading.
 */
#include "imports/bank_rates.hpp"

#include <expat.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

namespace gtd::imports {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The five fields of a rate by the name both forms give them.
struct FieldName {
    std::string_view name;
    BankValue BankRate::*value;
};
// An entry's index here is also its index in RateInProgress::seen, and the order decides which
// absent field is named: a rate lacking both cc and rate is refused for rate.
constexpr std::array<FieldName, 5> kFields{{
    {"r030", &BankRate::number},
    {"txt", &BankRate::name},
    {"rate", &BankRate::rate},
    {"cc", &BankRate::letters},
    {"exchangedate", &BankRate::date},
}};

const FieldName* field_named(std::string_view name) {
    for (const auto& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

// Collects one rate's fields and says which one is missing when it is complete.
struct RateInProgress {
    BankRate rate;
    std::array<bool, kFields.size()> seen{};

    // `field` must be an element of kFields itself, not a copy, because its index comes from
    // pointer subtraction: the entry for "cc" lies three past the start and marks seen[3]. A field
    // given twice keeps the later value.
    void put(const FieldName& field, BankValue value) {
        rate.*field.value = std::move(value);
        seen[static_cast<std::size_t>(&field - kFields.data())] = true;
    }
    std::optional<InputFault> missing() const {
        for (std::size_t k = 0; k < kFields.size(); ++k)
            if (!seen[k])
                return InputFault{rate.place,
                                  "the rate has no \"" + std::string(kFields[k].name) + "\""};
        return std::nullopt;
    }
};

// The characters read so far by the JSON parser, counted by the iterator it reads through:
// the places of its events are found from them.
struct CountingChars {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char* begin = nullptr;
    std::size_t* consumed = nullptr;

    reference operator*() const { return *at; }
    // The count runs from `begin`, the start of the file, not from where parsing began: after the
    // first character behind a three-byte mark it is 4.
    CountingChars& operator++() {
        ++at;
        *consumed = static_cast<std::size_t>(at - begin);
        return *this;
    }
    CountingChars operator++(int) {
        CountingChars before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingChars& other) const { return at == other.at; }
};

using Json = nlohmann::json;

// depth_ is 0 outside the array, 1 inside it and 2 inside a rate's object; deeper nesting is
// refused. A handler returns false to make the parser stop.
class JsonRates : public nlohmann::json_sax<Json> {
  public:
    JsonRates(std::string_view text, const std::size_t& consumed)
        : text_(text), consumed_(consumed) {}

    std::vector<BankRate> rates;
    std::optional<InputFault> fault;

    bool null() override { return not_text(); }
    bool boolean(bool) override { return not_text(); }
    bool number_integer(number_integer_t value) override { return value_(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return value_(std::to_string(value)); }
    // The float is taken as written, not from the parsed double, so 41.50 keeps its last zero.
    bool number_float(number_float_t, const string_t& written) override { return value_(written); }
    bool string(string_t& value) override { return value_(value); }
    bool binary(binary_t&) override { return not_text(); }

    bool start_object(std::size_t) override {
        // The opening brace has just been consumed, so it lies at consumed_ - 1: in `[{` consumed_
        // is 2 and the place is that of offset 1.
        if (depth_ != 1) return fail(consumed_ - 1, depth_ == 0 ? kNotArray : kNotText);
        ++depth_;
        current_ = RateInProgress{};
        current_.rate.place = place_of(text_, consumed_ - 1);
        return true;
    }
    bool key(string_t& name) override {
        key_ = name;
        // The key's closing quote is the last character read at this point, so this is the offset
        // just past it, from which value_start() goes on.
        key_end_ = consumed_;
        return true;
    }
    bool end_object() override {
        --depth_;
        if (auto missing = current_.missing()) return fail(std::move(*missing));
        rates.push_back(std::move(current_.rate));
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ != 0) return fail(consumed_ - 1, depth_ == 1 ? kNotObject : kNotText);
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: why"
        std::string why = error.what();
        if (const auto colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
        // the place of the character that went wrong, or the end of a truncated file
        const bool ended = why.find("end of input") != std::string::npos;
        return fail(ended || position == 0 ? (ended ? text_.size() : 0) : position - 1,
                    "not JSON: " + why);
    }

  private:
    static constexpr std::string_view kNotArray = "the rates must be a JSON array of objects";
    static constexpr std::string_view kNotObject = "each rate must be a JSON object";
    static constexpr std::string_view kNotText = "a rate's field must be text or a number";

    bool value_(const std::string& text) {
        if (depth_ != 2) return fail(value_start(), depth_ == 0 ? kNotArray : kNotObject);
        if (const auto* field = field_named(key_))
            current_.put(*field, BankValue{text, place_of(text_, value_start())});
        return true;
    }
    bool not_text() {
        // Under an unknown key null, true and false are passed over, as value_ passes over text
        // and numbers; an object or array there is still refused by start_object or start_array.
        if (depth_ == 2 && !field_named(key_)) return true;
        return fail(value_start(), depth_ == 2 ? kNotText : depth_ == 1 ? kNotObject : kNotArray);
    }
    // A value inside an object starts after its key's colon; elsewhere where reading stands.
    std::size_t value_start() const {
        if (depth_ != 2) return consumed_ == 0 ? 0 : consumed_ - 1;
        // A number is known to have ended only once the character after it is read, so consumed_
        // may already be past the value. In `{"rate":  41` the key ends at offset 7, and the colon
        // and two blanks are stepped over to reach 10.
        std::size_t at = key_end_;
        while (at < text_.size() && (text_[at] == ':' || text_[at] == ' ' || text_[at] == '\t' ||
                                     text_[at] == '\r' || text_[at] == '\n'))
            ++at;
        return at;
    }
    bool fail(std::size_t offset, std::string_view why) {
        return fail(InputFault{place_of(text_, offset), std::string(why)});
    }
    bool fail(InputFault f) {
        if (!fault) fault = std::move(f);
        return false;
    }

    std::string_view text_;
    const std::size_t& consumed_;
    int depth_ = 0;
    RateInProgress current_;
    std::string key_;
    std::size_t key_end_ = 0;
};

// The places count from the file's start, the byte order mark and blanks before `at` included.
std::variant<std::vector<BankRate>, InputFault> read_json(std::string_view text, std::size_t at) {
    // JsonRates keeps a reference to this counter and the iterators a pointer, so it must outlive
    // them all.
    std::size_t consumed = at;
    JsonRates rates(text, consumed);
    CountingChars first{text.data() + at, text.data(), &consumed};
    CountingChars last{text.data() + text.size(), text.data(), &consumed};
    const bool read = Json::sax_parse(first, last, &rates);
    // A handler's own fault goes before the general one, since its false also makes sax_parse
    // return false. An empty array is no fault and gives an empty list.
    if (rates.fault) return *rates.fault;
    if (!read) return InputFault{place_of(text, consumed), "not JSON"};
    return std::move(rates.rates);
}

// The XML form through expat: <exchange>, <currency> elements in it, their field elements.
class XmlRates {
  public:
    // The encoding named here overrides one declared in the document.
    explicit XmlRates(std::string_view text) : text_(text), parser_(XML_ParserCreate("UTF-8")) {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &XmlRates::started, &XmlRates::ended);
        XML_SetCharacterDataHandler(parser_, &XmlRates::characters);
    }
    ~XmlRates() { XML_ParserFree(parser_); }
    XmlRates(const XmlRates&) = delete;
    XmlRates& operator=(const XmlRates&) = delete;

    std::variant<std::vector<BankRate>, InputFault> read() {
        const bool done = XML_Parse(parser_, text_.data(), static_cast<int>(text_.size()),
                                    XML_TRUE) == XML_STATUS_OK;
        // Stopping the parser makes XML_Parse fail too, so the recorded fault is looked at before
        // expat's own error.
        if (fault_) return *fault_;
        if (!done)
            return InputFault{
                here(), std::string("not XML: ") + XML_ErrorString(XML_GetErrorCode(parser_))};
        return std::move(rates_);
    }

  private:
    static void started(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<XmlRates*>(self)->start(name);
    }
    static void ended(void* self, const XML_Char*) { static_cast<XmlRates*>(self)->end(); }
    static void characters(void* self, const XML_Char* text, int length) {
        auto& me = *static_cast<XmlRates*>(self);
        // expat may hand over one element's text in several pieces, so they are appended. Blanks
        // between elements meet a null field_ and are dropped.
        if (me.field_) me.value_.text.append(text, static_cast<std::size_t>(length));
    }

    void start(std::string_view name) {
        ++depth_;
        if (depth_ == 1 && name != "exchange") return fail("<exchange> expected");
        if (depth_ == 2) {
            if (name != "currency") return fail("<currency> expected");
            current_ = RateInProgress{};
            current_.rate.place = here();
        }
        if (depth_ == 3) {
            // An unknown element leaves field_ null, so its text and its end are ignored.
            field_ = field_named(name);
            value_ = BankValue{"", here()};
        }
        if (depth_ > 3) fail("a rate's field must be text");
    }
    void end() {
        if (depth_ == 3 && field_) current_.put(*field_, std::move(value_));
        if (depth_ == 3) field_ = nullptr;
        if (depth_ == 2) {
            if (auto missing = current_.missing()) return fail(std::move(*missing));
            rates_.push_back(std::move(current_.rate));
        }
        --depth_;
    }
    InputPlace here() const {
        const auto index = XML_GetCurrentByteIndex(parser_);
        return place_of(text_, index < 0 ? 0 : static_cast<std::size_t>(index));
    }
    void fail(std::string why) { fail(InputFault{here(), std::move(why)}); }
    void fail(InputFault fault) {
        if (!fault_) fault_ = std::move(fault);
        // XML_FALSE makes the stop final. Some handlers may still be called after it, so a fault
        // already held must not be replaced.
        XML_StopParser(parser_, XML_FALSE);
    }

    std::string_view text_;
    XML_Parser parser_;
    int depth_ = 0;
    RateInProgress current_;
    const FieldName* field_ = nullptr;
    BankValue value_;
    std::vector<BankRate> rates_;
    std::optional<InputFault> fault_;
};

}  // namespace

std::variant<std::vector<BankRate>, InputFault> read_bank_rates(std::string_view text) {
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    if (at == text.size()) return InputFault{place_of(text, at), "the file is empty"};
    if (text[at] == '<') {
        // XML_Parse takes its length as an int, so a larger text must be turned away before the
        // cast in XmlRates::read.
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return InputFault{{}, "the file is too large"};
        return XmlRates(text).read();
    }
    if (text[at] == '[' || text[at] == '{') return read_json(text, at);
    return InputFault{place_of(text, at), "neither JSON ('[') nor XML ('<')"};
}

}  // namespace gtd::imports
