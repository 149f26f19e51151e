/*
 * Feeds byte strings to decode and compares the events, as text, with tables of expected ones. The
 * second argument of decode is how long the input has been quiet: at zero an unfinished sequence
 * is left unconsumed for the caller to keep, after kQuiet everything must be consumed.
 * expect_cases covers the quiet side and read_in_chunks the reading loop. The last test passes
 * decoded events on to StandIns, which may add, change or swallow them.
 */
#include "platform/screen/input_decoder.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/screen/event_text.hpp"
#include "platform/screen/stand_ins.hpp"

namespace gtd::screen {
namespace {

using std::chrono::milliseconds;
using testing::events_text;

constexpr milliseconds kQuiet{30};  // longer than the ESC timeout

struct Case {
    const char* bytes;
    const char* events;
};

// Besides the events, each case checks that no byte is left over, so input that gives no event is
// still seen to be consumed. The bytes are a C string, so a case can't contain a zero byte.
void expect_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        Decoded d = decode(c.bytes, kQuiet);
        EXPECT_EQ(events_text(d.events), c.events)
            << "input: " << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(d.consumed, std::string_view(c.bytes).size())
            << "input: " << ::testing::PrintToString(c.bytes);
    }
}

// Byte strings captured from kitty 0.26 with flags 1|2|8|16 and SGR mouse.
TEST(InputDecoder, KittyKeyboardProtocol) {
    // The number after the semicolon is one more than the modifier bits: 5 is 1 + 4 for Ctrl, 3 is
    // 1 + 2 for Alt, and 133 is 1 + 4 + 128, where 128 is Num Lock. After a colon, 2 marks a
    // repeat and 3 a release. Where a third field gives the typed text, it decides the key: 97
    // with text 65 is "A", key 1E41.
    expect_cases({
        {"\x1b[57442;5u", "hold Ctrl"},
        {"\x1b[57442;5:3u", "release"},
        {"\x1b[57442u", "hold Ctrl"},
        {"\x1b[57443u", "hold Alt"},
        {"\x1b[57443;3:3u", "release"},
        {"\x1b[57448u\x1b[57449u", "hold Ctrl | hold Alt"},  // right Ctrl, right Alt
        {"\x1b[57441u\x1b[57441;2:3u", ""},                  // Shift alone: nothing
        {"\x1b[1;5P\x1b[1;1:3P", "Ctrl-F1"},                 // releases give nothing
        {"\x1b[23~\x1b[23;1:3~", "F11"},
        {"\x1b[9;2u", "Shift-Tab"},
        {"\x1b[97;3u", "Alt-A"},
        {"\x1b[6;5~", "Ctrl-PgDn"},
        {"\x1b[3;5~", "Ctrl-Del"},
        {"\x1b[97;;97u", "key 1E61"},
        {"\x1b[13u", "Enter"},
        {"\x1b[27u\x1b[127u\x1b[127;5u", "Esc | Backspace | Ctrl-Backspace"},
        {"\x1b[97;5u\x1b[97;5:2u", "Ctrl-A | Ctrl-A"},       // a repeat is a press
        {"\x1b[1;133P", "Ctrl-F1"},                          // Num Lock on: ignored
        {"\x1b[57358u", ""},                                 // Caps Lock
        {"\x1b[57414u\x1b[57404;;53u", "Enter | key 0635"},  // keypad Enter and 5
        // Base-layout keys (flag 4): Ctrl-C typed on a Cyrillic layout, Shift+a with its text.
        {"\x1b[1089::99;5u", "Ctrl-C"},
        {"\x1b[97:65;2;65u", "key 1E41"},
        {"\x1b[1092;;1092u", "key 00E4"},  // ф
        {"\x1b[93;5u", "Ctrl-]"},
    });
}

TEST(InputDecoder, XtermKeys) {
    // Modifiers are dropped where no such key exists: ESC [1;2P gives Shift-F1, but ESC [1;2A
    // gives plain Up. Several encodings of one key must agree, such as ESC [H, ESC [1~ and ESC [7~
    // for Home.
    expect_cases({
        {"\x1b[1;5P", "Ctrl-F1"},
        {"\x1b[23~", "F11"},
        {"\x1b[Z", "Shift-Tab"},
        {"\x1b[6;5~", "Ctrl-PgDn"},
        {"\x1b[3;5~", "Ctrl-Del"},
        {"\x1b[23;5~", "Ctrl-F11"},
        {"\x1b[23;3~", "Alt-F11"},
        {"\x1b[1;2P", "Shift-F1"},
        {"\x1b[1;5H", "Ctrl-Home"},
        {"\x1b[5;5~", "Ctrl-PgUp"},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 | F2 | F3 | F4"},
        {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[24~",
         "F5 | F6 | F7 | F8 | F9 | F10 | F12"},
        {"\x1b[24;2~\x1b[24;5~\x1b[21;3~\x1b[12;5~", "Shift-F12 | Ctrl-F12 | Alt-F10 | Ctrl-F2"},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up | Down | Right | Left"},
        {"\x1bOA\x1bOD", "Up | Left"},  // application cursor keys
        {"\x1b[1;5D\x1b[1;5A\x1b[1;3A\x1b[1;2A", "Ctrl-Left | Ctrl-Up | Alt-Up | Up"},
        {"\x1b[5~\x1b[6~\x1b[H\x1b[F\x1b[2~\x1b[3~", "PgUp | PgDn | Home | End | Ins | Del"},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "Home | End | Home | End"},
        {"\x1b[2;5~\x1b[1;5F", "Ctrl-Ins | Ctrl-End"},
        {"\x1b[[A\x1b[[E", "F1 | F5"},  // Linux console
        {"\x1b[1;5E\x1b[200~", ""},     // keypad 5, paste start: nothing of ours
    });
}

TEST(InputDecoder, ControlBytesAndAltPrefix) {
    // Letters and digits after \x1b are written in octal because a hex escape takes in every hex
    // digit that follows: "\x1ba" would be one character, not two. A sequence cut short falls
    // apart into Esc and typed characters, as "\x1b[1;" does, while ESC with a single character
    // after it is read as Alt.
    expect_cases({
        {"\x01\x05\x1a", "Ctrl-A | Ctrl-E | Ctrl-Z"},
        {"\x7f\x08\r\t", "Backspace | Backspace | Enter | Tab"},
        {"\x1d\x1c", "Ctrl-] | Ctrl-\\"},
        {"\x1b", "Esc"},
        {"\x1b\x1b", "Esc | Esc"},
        {"\x1b\141\x1bX", "Alt-A | Alt-X"},  // xterm with CSI ?1036h, Shift or not
        {"\x1b\x7f\x1b\r\x1b\065", "Alt-Backspace | Alt-Enter | Alt-5"},
        {"\x1b\xd1\x84", "Esc | key 00E4"},  // no Alt for a Cyrillic letter: Esc, then the letter
        {"\x1b[", "Alt-["},                  // nothing followed
        {"\x1b[1;", "Esc | key 1A5B | key 0231 | key 273B"},
    });
}

TEST(InputDecoder, SgrMouse) {
    // Mouse reports count from 1 and events from 0, so 8;3 becomes 7,2. In the button number 4 is
    // the Shift bit: 6 is 2 + 4, a right click with Shift. Position 0 is refused as well as 81 and
    // 26, since it would become -1.
    expect_cases({
        {"\x1b[<0;1;1M", "click 0,0"},
        {"\x1b[<2;8;3M\x1b[<2;8;3m", "rclick 7,2"},  // releases give nothing
        {"\x1b[<0;9;4M\x1b[<0;9;4m", "click 8,3"},
        {"\x1b[<4;10;5M", "shift-click 9,4"},  // tmux passes the Shift bit
        {"\x1b[<16;10;5M", "click 9,4"},       // Ctrl bit: no such click
        {"\x1b[<6;80;25M", "shift-rclick 79,24"},
        {"\x1b[<1;5;5M\x1b[<32;5;5M\x1b[<64;5;5M", ""},  // middle, motion, wheel
        {"\x1b[<0;81;1M\x1b[<0;1;26M\x1b[<0;0;1M", ""},  // outside the 80 x 25 screen
    });
}

TEST(InputDecoder, TypedTextBecomesCodePage866Keys) {
    // The low byte of a key is the character: "a" is 61h. Cyrillic letters have a zero high byte,
    // so П is 008F. Characters with no counterpart, and bytes that are not UTF-8, become a
    // question mark, 3Fh, rather than vanish.
    expect_cases({
        {"ab 1", "key 1E61 | key 3062 | Space | key 0231"},
        {"Привет", "key 008F | key 00E0 | key 00A8 | key 00A2 | key 00A5 | key 00E2"},
        {"ЁЇєў№", "key 00F0 | key 00F4 | key 00F3 | key 00F7 | key 00FC"},
        // The Ukrainian letters code page 866 lacks, as Ukrainian typists wrote them.
        {"іІґҐ", "key 1769 | key 1749 | key 00A3 | key 0083"},
        {"€—", "key 353F | key 353F"},
        {"\xff", "key 353F"},  // not UTF-8
        {"\x80\141", "key 353F | key 1E61"},
    });
}

TEST(InputDecoder, TerminalReplies) {
    // Replies go into a list of their own and must give no events, or the terminal's answer would
    // look like typed keys.
    Decoded kitty = decode("\x1b[?0u\x1b[?62;c", kQuiet);
    EXPECT_EQ(kitty.replies, (std::vector<Reply>{Reply::keyboard_flags, Reply::device_attributes}));
    EXPECT_TRUE(kitty.events.empty());
    Decoded xterm = decode("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", kQuiet);
    EXPECT_EQ(xterm.replies, std::vector<Reply>{Reply::device_attributes});
}

TEST(InputDecoder, UnfinishedSequencesWaitForTheTimeout) {
    struct Wait {
        const char* bytes;
        std::size_t consumed;
        const char* events;
    };
    // With no quiet time only complete input is taken: "a\x1bO" consumes the letter and keeps two
    // bytes. \xd0 begins a two-byte UTF-8 character, and \xe2\x82 are the first two bytes of
    // three.
    const Wait cases[] = {
        {"\x1b", 0, ""},           {"\x1b[1;", 0, ""}, {"\x1b[<0;1", 0, ""},
        {"a\x1bO", 1, "key 1E61"}, {"\xd0", 0, ""},    {"\xe2\x82", 0, ""},
    };
    for (const Wait& c : cases) {
        Decoded d = decode(c.bytes, milliseconds(0));
        EXPECT_EQ(d.consumed, c.consumed) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(events_text(d.events), c.events) << ::testing::PrintToString(c.bytes);
    }
    // A pause of exactly kEscTimeout is already long enough.
    EXPECT_EQ(events_text(decode("\x1b", kEscTimeout).events), "Esc");
    EXPECT_EQ(events_text(decode("\xd0", kQuiet).events), "key 353F");
}

// Decodes chunks the way the backend reads them: undecoded bytes wait for the next read.
std::string read_in_chunks(std::initializer_list<std::string_view> chunks) {
    std::string pending;
    std::vector<Event> events;
    for (std::string_view chunk : chunks) {
        pending += chunk;
        // The quiet time is zero, so a half sequence can't be taken for Esc. Only the consumed
        // part is erased: "x\x1b[1;" loses its "x", and the rest joins "5P" to make Ctrl-F1.
        Decoded d = decode(pending, milliseconds(0));
        pending.erase(0, d.consumed);
        events.insert(events.end(), d.events.begin(), d.events.end());
    }
    EXPECT_EQ(pending, "");
    return events_text(events);
}

TEST(InputDecoder, SequencesSplitAcrossReads) {
    EXPECT_EQ(read_in_chunks({"\x1b", "[A"}), "Up");
    EXPECT_EQ(read_in_chunks({"x\x1b[1;", "5P"}), "key 2D78 | Ctrl-F1");
    EXPECT_EQ(read_in_chunks({"\x1b[<0;1", "2;3M"}), "click 11,2");
    EXPECT_EQ(read_in_chunks({"\x1b[57442;5", ":3u"}), "release");
    EXPECT_EQ(read_in_chunks({"\xd0", "\x9f\xd1", "\x80"}), "key 008F | key 00E0");
}

TEST(InputDecoder, GarbageIsDroppedWithoutStalling) {
    std::string long_sequence = "\x1b[" + std::string(200, '9') + "A";
    // These inputs have overlong numbers, too many fields or a control byte inside a sequence.
    // Those with an explicit length need it where a zero byte occurs, because the constructor
    // would otherwise stop there.
    const std::string inputs[] = {
        long_sequence,
        std::string("\x1b[12\x01x", 6),
        std::string("\x1b[<99999999999999;1;1M"),
        std::string("\x1b[99999999999999;99999999u"),
        std::string("\x1b[1:2:3:4:5:6:7:8:9:10;1;1:2:3:4:5:6:7:8:9:10u"),
        std::string("\x00\x1b[\x00", 4),
    };
    for (const std::string& input : inputs) {
        Decoded d = decode(input, kQuiet);
        EXPECT_EQ(d.consumed, input.size()) << ::testing::PrintToString(input);
    }
    // The control byte breaks off the sequence: ESC [12 is dropped, but 01h and the "x" after it
    // still count as keys.
    EXPECT_EQ(events_text(decode(std::string("\x1b[12\x01x", 6), kQuiet).events),
              "Ctrl-A | key 2D78");
}

TEST(InputDecoder, RandomBytesAreAlwaysConsumedOnceQuiet) {
    // Bytes drawn mostly from what sequences are made of, so parsing goes deep.
    constexpr std::string_view kAlphabet =
        "\x1b\x1b[[O<?;;::0123456789uM~mPAZc\xd0\x9f\xe2\x82\x01\x7f";
    // The seed is fixed, so each run makes the same inputs and a failure can be repeated.
    std::uint32_t seed = 12345;
    // The comma first advances the seed, then returns 15 of its upper bits.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        for (std::uint32_t n = next() % 40; n > 0; --n)
            input += kAlphabet[next() % kAlphabet.size()];
        // Whatever the first call leaves must be taken by the second, which sees only those
        // remaining bytes. A decoder that left some after the pause would wait on them forever.
        Decoded waiting = decode(input, milliseconds(0));
        ASSERT_LE(waiting.consumed, input.size());
        Decoded quiet = decode(input.substr(waiting.consumed), kQuiet);
        ASSERT_EQ(quiet.consumed, input.size() - waiting.consumed)
            << ::testing::PrintToString(input);
    }
}

// 035 is Ctrl-] (1Dh), 034 is Ctrl-backslash (1Ch).
TEST(StandIns, CtrlBracketCyclesTheLabelLineAndCtrlBackslashHoldsShiftForAClick) {
    // An octal escape ends after three digits, so "\0351" is Ctrl-] and then "1". Ctrl-] steps
    // from Ctrl to Alt to nothing, and a key ends the hold even when it has no such combination.
    // The Shift from Ctrl-backslash waits for a click: in the last case typing "a" does not use it
    // up.
    const Case cases[] = {
        {"\035\x1bOP", "hold Ctrl | Ctrl-F1 | release"},
        {"\035\035x", "hold Ctrl | hold Alt | Alt-X | release"},
        {"\035\035\035a", "hold Ctrl | hold Alt | release | key 1E61"},
        {"\0351", "hold Ctrl | key 0231 | release"},  // no Ctrl-1
        // A click on the Ctrl label line leaves it up; the next key still takes Ctrl.
        {"\035\x1b[<0;5;25Me", "hold Ctrl | click 4,24 | Ctrl-E | release"},
        {"\034\x1b[<0;3;4M\x1b[<0;3;4M", "shift-click 2,3 | click 2,3"},
        {"\034\034\x1b[<0;3;4M", "click 2,3"},  // typed twice: cancelled
        {"\034a\x1b[<2;3;4M", "key 1E61 | shift-rclick 2,3"},
    };
    for (const Case& c : cases) {
        // apply keeps what is held from one event to the next, so each case starts with a new
        // object.
        StandIns stand_ins;
        std::vector<Event> out;
        for (const Event& e : decode(c.bytes, kQuiet).events) stand_ins.apply(e, out);
        EXPECT_EQ(events_text(out), c.events) << ::testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace gtd::screen
