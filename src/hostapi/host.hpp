#pragma once
// The host: every service a program of the suite asks of the resident shell. Each method is
// one host function (trap 3) or exchange function (interrupt 60h).
#include <cstdint>
#include <span>
#include <string_view>

#include "hostapi/types.hpp"
#include "platform/dos/machine.hpp"
#include "platform/screen/modifier.hpp"
#include "platform/screen/video_buffer.hpp"

namespace gtd {

class Host {
  public:
    virtual ~Host() = default;

    // presence query (INT 2Fh, AH=DFh): the host version in CX, 0 when no host answers
    virtual std::uint16_t presence() = 0;
    // host function 28h: DOS services (files, memory, date and time, diskettes, port)
    virtual dos::Machine& dos() = 0;
    // text video memory at segment B800h
    virtual screen::VideoBuffer& video() = 0;
    // DOS character output (02h/09h): teletype at the cursor
    virtual void console_write(ByteSpan text) = 0;

    // --- windows
    // host function 01h: open a window, saving the screen under the rectangle
    virtual void open_window(Rect r) = 0;
    // host function 00h: fill the rectangle with a colour and frame it
    virtual void frame_window(Rect r, std::uint8_t colour) = 0;
    // host function 04h: shadow under the rectangle framed last
    virtual void shadow_window() = 0;
    // host function 06h: title centred in the top frame of the top window
    virtual void title_window(ByteSpan title) = 0;
    // host function 0Ah: close the top window, restoring the screen under it
    virtual void close_window() = 0;
    // host function 0Fh: text window of CR LF separated lines in a colour, left open;
    // host function 3Dh is the same call giving the position of its first character
    virtual void text_window(ByteSpan lines, std::uint8_t colour) = 0;
    struct Position {
        std::uint8_t column = 0, row = 0;
    };
    virtual Position text_window_at(ByteSpan lines, std::uint8_t colour) = 0;
    // host function 03h: open the progress box with a text; 36h: renew its text
    virtual void open_progress(ByteSpan text, std::uint8_t colour) = 0;
    virtual void renew_progress(ByteSpan text) = 0;
    // host function 1Ch: text style of the following teletype lines (1 marked, 5 normal)
    virtual void text_style(std::uint16_t style) = 0;
    // host function 10h: show the video buffer now
    virtual void refresh() = 0;

    // --- key labels (row 24)
    // host function 02h: save the key labels; 09h: restore the saved ones
    virtual void save_key_labels() = 0;
    virtual void restore_key_labels() = 0;
    // host function 08h: blank all ten labels
    virtual void clear_key_labels() = 0;
    // host function 19h: reset the key bar to the host's plain label row
    virtual void reset_key_bar() = 0;
    // host function 0Bh: label of key 1-10, 6 characters
    virtual void set_key_label(int key_number, std::span<const std::uint8_t, 6> label) = 0;
    // key-bar hook: row 24 follows Ctrl / Alt held alone; nullptr lines remove it
    virtual void install_key_bar_hook(const KeyBarLines* lines) = 0;
    // the modifier the operator holds alone now (for the hook)
    virtual screen::Modifier held_modifier() = 0;

    // --- keys and mouse
    // host function 05h: next key (scan * 256 + char), FFFFh for a mouse click; wait=false
    // polls and gives 0 when nothing is there
    virtual std::uint16_t read_key(bool wait = true) = 0;
    // host function 2Ah: the next read_key returns this key
    virtual void push_key(key::Code k) = 0;
    // host function 1Bh: buttons, column and row of the last click
    virtual MouseState mouse() = 0;
    // host function 23h: the key of the label clicked on row 24 (0 when none)
    virtual key::Code key_bar_click() = 0;

    // --- dialogues
    // host function 1Fh: edit a field in place until a key ends it
    virtual FieldEditEnd edit_field(const FieldEdit& field) = 0;
    // host function 27h: message box, waits for a key
    virtual void message(ByteSpan text) = 0;
    // host function 1Dh: "Да" / "Нет"; answer::yes, answer::no or answer::escape
    virtual std::uint16_t ask_yes_no(ByteSpan question) = 0;
    // host function 31h: input box; 1 with zero-ended text in buffer, 0 when cancelled
    virtual std::uint16_t input_box(MutableBytes buffer, std::uint16_t maximum) = 0;
    // host function 32h: text viewer over up to 40000 bytes
    virtual void view_text(ByteSpan text) = 0;
    // host function 26h: choose a live record of a dictionary; kDone with the record in
    // answer, or kNotFound when cancelled. header: the file's first 1024 bytes, descrambled
    virtual std::uint16_t choose_record(std::string_view dictionary_path, ByteSpan header,
                                        MutableBytes answer) = 0;
    // host function 22h: help topic, a 12-character blank-padded key
    virtual void help(std::span<const std::uint8_t, 12> topic) = 0;

    // --- utilities
    // host function 07h: colour of group (AX) and index (BX)
    virtual std::uint8_t colour(std::uint16_t group, std::uint16_t index) = 0;
    // host function 0Ch: upper case of a code page 866 character
    virtual std::uint8_t upper(std::uint8_t ch) = 0;
    // host function 13h: sort count entries of paragraphs_each paragraphs from segment by the
    // bytes from key_offset to the end of each entry
    virtual void sort(std::uint16_t segment, std::uint16_t count, std::uint16_t paragraphs_each,
                      std::uint16_t key_offset) = 0;
    // host function 14h: path with a new extension (3 characters), zero-terminated in result
    virtual void change_extension(ByteSpan path, ByteSpan extension, MutableBytes result) = 0;
    // host function 29h: rate card of the code in exchange bytes 3-11
    virtual void rate_card() = 0;
    // host functions 2Bh-2Fh: calendar, calculator (18-character result in the exchange
    // buffer), typewriter, DOS shell, Windows
    virtual void calendar() = 0;
    virtual void calculator() = 0;
    virtual void typewriter() = 0;
    virtual void dos_shell() = 0;
    virtual void windows() = 0;

    // --- programs
    // host function 33h: run a suite program (its path in the root, e.g. dat\_dolist.exe)
    // nested, with the exchange buffer as it is; its exit code, or kNotFound when it could
    // not be started (the host has told the operator)
    virtual std::uint16_t run_program(std::string_view path) = 0;
    // host function 34h: run an outside program by name; its exit code or kNotFound
    virtual std::uint16_t run_outside(std::string_view name) = 0;
    // DOS program execution (4Bh) of an outside executable file in the root
    virtual std::uint16_t execute(std::string_view path, std::string_view arguments) = 0;

    // --- printing
    // host function 3Ah: spool a byte stream for a declaration number
    virtual std::uint16_t spool_bytes(ByteSpan bytes, std::uint16_t document) = 0;
    // host function 38h: spool the file whose name is in the exchange buffer
    virtual std::uint16_t spool_file(std::uint16_t document) = 0;
    // host function 35h, 37h: cancel all jobs; show the queue
    virtual void spool_cancel() = 0;
    virtual void spool_status() = 0;
    // Not a host function of the suite: the jobs spooled between these two calls are kept
    // together, written as they come and made durable and printed in one go at the end (a
    // list printing's many jobs wait for the disk once). The end gives kDone, or kNotFound
    // when a job the group took could not be made durable (one refused as it was spooled has
    // been refused then).
    virtual void spool_group_begin() = 0;
    virtual std::uint16_t spool_group_end() = 0;
    // host function 39h: 0 when the printer is ready
    virtual std::uint16_t printer_ready() = 0;

    // --- settings
    // host function 3Bh / 3Ch: read / write a yes/no setting (1-8) as its bytes; the write
    // is stored at once and answers 0, or kNotFound when it could not be stored
    virtual void read_setting(std::uint16_t n, MutableBytes buffer) = 0;
    virtual std::uint16_t write_setting(std::uint16_t n, ByteSpan bytes) = 0;
    // host function 3Fh: 1 when setting n is yes
    virtual std::uint8_t setting_is_yes(std::uint16_t n) = 0;

    // --- exchange functions
    // exchange function 0: the exchange buffer (4096 bytes)
    virtual MutableBytes exchange() = 0;
    // exchange function 3: copy from the exchange buffer; 4: copy into it
    virtual void exchange_get(MutableBytes to) = 0;
    virtual void exchange_put(ByteSpan from) = 0;
    // exchange function 5: the host's 32-bit value
    virtual std::uint32_t& host_value() = 0;
    // exchange function 7: the start mode of the running program
    virtual std::uint16_t start_mode() = 0;
    // exchange function 9: the host's printer block
    virtual MutableBytes printer_block() = 0;
    // exchange functions 1 and 2: bracket an update no other program may interleave
    virtual void begin_exclusive() = 0;
    virtual void end_exclusive() = 0;
};

// A program of the suite: its entry takes the host and gives the exit code.
using ProgramEntry = int (*)(Host& host);

}  // namespace gtd
