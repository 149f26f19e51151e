/*
 * Turns a key script into steps in two passes: the text is cut into tokens that remember their
 * line, then a parser walks them with one shared position and appends a step for each thing the
 * script asks for. A tokenizing error ends the work before the parser starts, so an unterminated
 * text on the last line leaves no steps at all, while a parser error keeps the steps added before
 * it. Throughout, an empty optional error means success.
 */
#include "platform/screen/key_script.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/text/cp866.hpp"

namespace gtd::screen {
namespace {

// Longest wait a script may ask for (seconds): keeps clock arithmetic far from overflow.
constexpr double kLongestWait = 1e9;

struct Token {
    std::string text;
    int line = 0;
    // Keeps "F1" in quotes, typed as two characters, apart from the bare word F1, which is a key.
    bool quoted = false;
};

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits the script into words and quoted texts (escapes resolved).
std::optional<ScriptError> tokenize(std::string_view s, std::vector<Token>& tokens) {
    int line = 1;
    for (std::size_t i = 0; i < s.size();) {
        char c = s[i];
        // The only place lines are counted: a comment stops in front of its newline, and a quoted
        // text may not contain one, so each newline comes through here.
        if (c == '\n') ++line;
        if (blank(c)) {
            ++i;
        } else if (c == '#') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '"') {
            Token t{"", line, true};
            for (++i;; ++i) {
                if (i >= s.size() || s[i] == '\n') return ScriptError{line, "unterminated text"};
                if (s[i] == '"') break;
                if (s[i] == '\\') {
                    if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\'))
                        return ScriptError{line, "unknown escape in text (use \\\" or \\\\)"};
                    // Steps over the backslash, so the append below takes the escaped character
                    // and an escaped quote does not end the text.
                    ++i;
                }
                t.text += s[i];
            }
            ++i;
            tokens.push_back(std::move(t));
        } else {
            // A word also ends at a quote or '#', with no blank needed: F1"ab" gives the word F1
            // and then the text ab.
            Token t{"", line, false};
            while (i < s.size() && !blank(s[i]) && s[i] != '#' && s[i] != '"') t.text += s[i++];
            tokens.push_back(std::move(t));
        }
    }
    return std::nullopt;
}

// Compares without regard to case, byte by byte; the size check comes first because the loop
// indexes both texts with i.
bool same_blind(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (cp866::upper(std::uint8_t(a[i])) != cp866::upper(std::uint8_t(b[i]))) return false;
    return true;
}

struct Click {
    std::string_view word;
    std::uint8_t buttons;
    bool shift;
};
constexpr std::array<Click, 3> kClicks = {{
    {"click", button::left, false},
    {"rclick", button::right, false},
    {"shift-click", button::left, true},
}};

struct Hold {
    std::string_view word;
    Modifier modifier;
};
constexpr std::array<Hold, 2> kHolds = {{{"Ctrl", Modifier::ctrl}, {"Alt", Modifier::alt}}};

class Parser {
  public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // Stops at the first error, and the failing step has added nothing. Good for one run per
    // parser, since at_ is never set back.
    KeyScript run() {
        KeyScript script;
        while (at_ < tokens_.size() && !script.error) script.error = step(script.steps);
        return script;
    }

  private:
    std::optional<ScriptError> step(std::vector<ScriptStep>& steps) {
        // The reference stays valid while arguments are taken: that moves at_ but never changes
        // tokens_.
        const Token& t = tokens_[at_++];
        if (t.quoted) {
            for (std::uint8_t b : cp866::encode_typed(t.text)) add(steps, key_event(key::typed(b)));
            return std::nullopt;
        }
        // Command words are tried before key names, so a word that was both would be the command.
        for (const Click& click : kClicks)
            if (same_blind(t.text, click.word)) return mouse(t, click, steps);
        if (same_blind(t.text, "hold")) {
            // The argument is consumed even when it matches no modifier; the error then ends the
            // run, so nothing has to be put back.
            const Token* which = argument();
            for (const Hold& hold : kHolds)
                if (which && same_blind(which->text, hold.word))
                    return add(steps, modifier_event(hold.modifier));
            return ScriptError{t.line, "hold needs Ctrl or Alt"};
        }
        if (same_blind(t.text, "release")) return add(steps, modifier_event(Modifier::none));
        if (same_blind(t.text, "wait")) return wait(t, steps);
        if (same_blind(t.text, "screen"))
            return add(steps, ScriptStep{ScriptStep::Kind::screen_dump, {}});
        if (same_blind(t.text, "attrs"))
            return add(steps, ScriptStep{ScriptStep::Kind::attribute_dump, {}});
        if (std::optional<key::Code> k = key::from_name(t.text)) return add(steps, key_event(*k));
        return ScriptError{t.line, "unknown key or command '" + t.text + "'"};
    }

    std::optional<ScriptError> mouse(const Token& t, const Click& click,
                                     std::vector<ScriptStep>& steps) {
        // The column is read before the row, and both limits are inclusive: with 80 columns, 79 is
        // accepted and 80 refused.
        std::optional<int> column = number(0, kColumns - 1), row = number(0, kRows - 1);
        if (!column || !row)
            return ScriptError{t.line,
                               std::string(click.word) + " needs a column 0-79 and a row 0-24"};
        Event e;
        e.kind = Event::Kind::mouse;
        e.column = *column;
        e.row = *row;
        e.buttons = click.buttons;
        e.shift = click.shift;
        return add(steps, e);
    }

    std::optional<ScriptError> wait(const Token& t, std::vector<ScriptStep>& steps) {
        const Token* arg = argument();
        // Stands for a missing or malformed number, so one range check below covers every failure.
        double seconds = -1;
        if (arg) {
            const char* end = arg->text.data() + arg->text.size();
            auto [ptr, ec] = std::from_chars(arg->text.data(), end, seconds);
            if (ec != std::errc() || ptr != end) seconds = -1;
        }
        // from_chars also accepts "inf" and "nan"; a NaN would pass both comparisons, hence the
        // isfinite test.
        if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestWait)
            return ScriptError{t.line, "wait needs a number of seconds"};
        Event e;
        e.kind = Event::Kind::wait;
        e.seconds = seconds;
        return add(steps, e);
    }

    // The next token as an argument of the command before it (not a quoted text).
    const Token* argument() {
        // Line ends are not tokens, so an argument may stand on the line after its command. A
        // quoted text is left in place, and the command then fails for want of an argument.
        if (at_ >= tokens_.size() || tokens_[at_].quoted) return nullptr;
        return &tokens_[at_++];
    }

    std::optional<int> number(int low, int high) {
        const Token* arg = argument();
        if (!arg) return std::nullopt;
        int n = 0;
        const char* end = arg->text.data() + arg->text.size();
        auto [ptr, ec] = std::from_chars(arg->text.data(), end, n);
        // The whole word must be the number: "7x" stops the conversion before the end and is
        // refused.
        if (ec != std::errc() || ptr != end || n < low || n > high) return std::nullopt;
        return n;
    }

    static Event key_event(key::Code k) {
        Event e;
        e.kind = Event::Kind::key;
        e.key = k;
        return e;
    }

    static Event modifier_event(Modifier m) {
        Event e;
        e.kind = Event::Kind::modifier;
        e.modifier = m;
        return e;
    }

    // Returns the empty error, so a caller can append its step and report success in one
    // statement.
    static std::optional<ScriptError> add(std::vector<ScriptStep>& steps, const Event& e) {
        return add(steps, ScriptStep{ScriptStep::Kind::event, e});
    }

    static std::optional<ScriptError> add(std::vector<ScriptStep>& steps, ScriptStep s) {
        steps.push_back(s);
        return std::nullopt;
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
};

}  // namespace

KeyScript parse_key_script(std::string_view text) {
    std::vector<Token> tokens;
    if (std::optional<ScriptError> error = tokenize(text, tokens)) return KeyScript{{}, error};
    return Parser(std::move(tokens)).run();
}

}  // namespace gtd::screen
