#pragma once
// The one writer of printer bytes. A program puts its lines, line ends, form feeds and printer
// commands into a stream; the stream sends them either straight to the printer port, each byte
// with its strobe, or gathers them into a job for the host's spooler (host function 3Ah, tagged
// with a declaration number). A port that is off line or a sink that refuses its bytes stops
// the stream: everything after is dropped and failed() says so, so no program waits on a dead
// printer or prints half a page as if it were whole.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "hostapi/host.hpp"
#include "kit/printer_block.hpp"

namespace gtd::common {

namespace printer_code {
inline constexpr std::uint8_t form_feed = 0x0C;
inline constexpr std::uint8_t condensed = 0x0F, condensed_off = 0x12;  // SI, DC2
inline constexpr std::uint8_t escape = 0x1B;
inline constexpr std::uint8_t elite = 'M', pica = 'P', line_spacing = '3';  // after ESC
}  // namespace printer_code

// Character pitch of a run of lines: the printer's own (pica, 10 per inch), elite (12) or
// condensed (about 17).
enum class Pitch : std::uint8_t { pica, elite, condensed };

class PrintStream {
  public:
    // Bytes straight to the printer port (the port at 378h).
    static PrintStream to_port(Host& host) { return PrintStream(host, Road::port, 0); }
    // Bytes gathered into spooler jobs for declaration `document` (0: none).
    static PrintStream to_spooler(Host& host, std::uint16_t document) {
        return PrintStream(host, Road::spooler, document);
    }

    // The port takes bytes now (a spooler stream always can).
    bool ready() const;
    // The printer behind the port, from the host's printer block as it was when the stream
    // was made.
    const PrinterBlock& printer() const { return printer_; }

    // Blanks put before every line() from now on.
    void set_margin(std::size_t blanks) { margin_ = blanks; }

    PrintStream& put(ByteSpan bytes);
    PrintStream& put(std::uint8_t b);
    PrintStream& margin();
    PrintStream& line_end();  // CR LF
    // The margin, the text and a line end.
    PrintStream& line(ByteSpan text);
    PrintStream& form_feed();
    // The command that starts a pitch, and the one that goes back to the printer's own.
    PrintStream& begin_pitch(Pitch pitch);
    PrintStream& end_pitch(Pitch pitch);
    // ESC "3" n: line spacing of n vertical units; nothing on a laser printer.
    PrintStream& line_spacing(std::uint8_t units);
    // The Cyrillic text, or the Latin one when the printer takes Latin texts.
    PrintStream& put_by_alphabet(ByteSpan cyrillic, ByteSpan latin) {
        return put(printer_.latin() ? latin : cyrillic);
    }

    // Spooler: what is gathered goes to the spooler as one job and the stream starts the next;
    // port: the bytes the port has taken go to the printer now (also those before a failure).
    // False once the stream failed.
    bool submit();
    // Spooler: what is gathered goes first, then the file dos_path as a job of its own (host
    // function 38h, the name in the exchange buffer; the host takes its copy during the call).
    bool submit_file(std::string_view dos_path);
    bool failed() const { return failed_; }
    // Bytes waiting for submit() in a spooler stream.
    std::size_t pending() const { return job_.size(); }

  private:
    enum class Road : std::uint8_t { port, spooler };
    PrintStream(Host& host, Road road, std::uint16_t document);

    Host* host_;
    Road road_;
    std::uint16_t document_;
    PrinterBlock printer_;
    std::size_t margin_ = 0;
    std::vector<std::uint8_t> job_;
    bool failed_ = false;
};

}  // namespace gtd::common
