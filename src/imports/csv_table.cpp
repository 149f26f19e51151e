/*
 * Reads the bytes of a CSV file into a header and rows of the same width, or one fault with its
 * place. read_csv_table first brings the bytes to UTF-8; then a Reader, which picks its separator
 * from the text when it is made, takes row after row until the end or a fault. Its methods share
 * the position at_: each moves it past what it has taken, and a false return means that fault_ is
 * set.
 */
#include "imports/csv_table.hpp"

#include <iconv.h>

#include <optional>

namespace gtd::imports {

namespace {

constexpr char kQuote = '"';

// The bytes converted by iconv; nullopt when they are not of the code page `from`.
std::optional<std::string> converted(std::string_view bytes, const char* from) {
    iconv_t converter = iconv_open("UTF-8", from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // One byte of a single-byte code page takes at most three bytes in UTF-8, so ten bytes get
    // room for 34 and the output does not run out.
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* to = out.data();
    std::size_t out_left = out.size();
    const bool done =
        iconv(converter, &in, &in_left, &to, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!done || in_left != 0) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

// The separator of the header row: the one of comma and semicolon it holds more of outside
// quotes (a one-column table: the comma).
char separator_of(std::string_view text) {
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote flips this twice and so changes nothing. In `"net, kg";value;code` the
        // comma is not counted and the semicolon wins by 2 to 0.
        if (c == kQuote) quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) break;
        if (!quoted && c == ',') ++commas;
        if (!quoted && c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text), separator_(separator_of(text)) {
        // Left in, the mark would become part of the first column's name.
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    }

    std::variant<CsvTable, InputFault> read() {
        CsvTable table;
        bool first = true;
        while (at_ < text_.size()) {
            const std::size_t row_start = at_;
            std::vector<CsvField> row;
            if (!read_row(row)) return *fault_;
            // An empty line reads as one empty field. A line of separators alone has more fields
            // and is held to the header's width.
            if (row.size() == 1 && row.front().text.empty()) continue;  // a blank line
            if (first) {
                table.header = std::move(row);
                first = false;
                continue;
            }
            if (row.size() != table.header.size())
                return InputFault{place_of(text_, row_start),
                                  std::to_string(row.size()) + " fields where the header has " +
                                      std::to_string(table.header.size())};
            table.rows.push_back(std::move(row));
        }
        if (first) return InputFault{place_of(text_, at_), "the table has no header row"};
        return table;
    }

  private:
    // One row up to its line end (taken) or the end of the text.
    bool read_row(std::vector<CsvField>& row) {
        for (;;) {
            CsvField field;
            field.place = place_of(text_, at_);
            if (at_ < text_.size() && text_[at_] == kQuote) {
                if (!read_quoted(field)) return false;
            } else {
                while (at_ < text_.size() && !ends_field(text_[at_])) {
                    if (text_[at_] == kQuote)
                        return fail(at_, "a quote inside a field that does not start with one");
                    field.text += text_[at_++];
                }
            }
            row.push_back(std::move(field));
            // Tested after the field is added, so a text that ends in a separator still gets its
            // last, empty field: `a,` is two fields.
            if (at_ >= text_.size()) return true;
            if (text_[at_] == separator_) {
                ++at_;
                continue;
            }
            // a line end: CR LF, LF or CR
            if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
            ++at_;
            return true;
        }
    }
    bool read_quoted(CsvField& field) {
        const std::size_t open = at_++;
        for (;;) {
            // The fault is put at the opening quote, not at the end of the text, because the quote
            // left open may lie many lines back.
            if (at_ >= text_.size())
                return fail(open, "the quoted field is not closed (is the file cut off?)");
            const char c = text_[at_++];
            if (c != kQuote) {
                field.text += c;
                continue;
            }
            // Two quotes in a row stand for one: `"a""b"` gives a"b.
            if (at_ < text_.size() && text_[at_] == kQuote) {
                field.text += kQuote;
                ++at_;
                continue;
            }
            if (at_ < text_.size() && !ends_field(text_[at_]))
                return fail(at_, "text after a quoted field's closing quote");
            return true;
        }
    }
    bool ends_field(char c) const { return c == separator_ || c == '\n' || c == '\r'; }
    bool fail(std::size_t offset, std::string why) {
        fault_ = InputFault{place_of(text_, offset), std::move(why)};
        return false;
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::optional<InputFault> fault_;
};

}  // namespace

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

std::string csv_text_as_utf8(std::string_view bytes) {
    // UTF-8 must be tried first, since Cyrillic text in UTF-8 would mostly convert as Windows-1251
    // too, to wrong letters. The conversion serves only as a test; the bytes themselves are
    // returned.
    if (auto utf8 = converted(bytes, "UTF-8")) return std::string(bytes);
    // When this conversion fails as well, the bytes go on unchanged.
    return converted(bytes, "WINDOWS-1251").value_or(std::string(bytes));
}

std::variant<CsvTable, InputFault> read_csv_table(std::string_view bytes) {
    const std::string text = csv_text_as_utf8(bytes);
    return Reader(text).read();
}

}  // namespace gtd::imports
