#include "platform/dos/printer_port.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gtd::dos {
namespace {

class PaperSink : public PrinterSink {
  public:
    bool write(std::span<const std::uint8_t> bytes) override {
        paper.insert(paper.end(), bytes.begin(), bytes.end());
        return working;
    }
    std::vector<std::uint8_t> paper;
    bool working = true;
};

TEST(PrinterPort, StrobeTakesTheLatchedByte) {
    PaperSink sink;
    PrinterPort port(sink);
    EXPECT_TRUE(port.ready());
    EXPECT_NE(port.status() & 0x80, 0);
    port.write_data('A');
    port.write_data('B');             // only the latest byte is latched
    EXPECT_TRUE(sink.paper.empty());  // nothing moves without a strobe
    port.write_control(0x0C);
    EXPECT_TRUE(sink.paper.empty());
    port.write_control(0x0D);
    EXPECT_TRUE(sink.paper.empty());
    port.write_control(0x0C);
    port.write_control(0x0C);  // no second byte without a new strobe
    EXPECT_TRUE(port.put('C'));
    EXPECT_TRUE(sink.paper.empty());  // gathered into one run for the sink
    EXPECT_TRUE(port.flush());
    EXPECT_EQ(sink.paper, (std::vector<std::uint8_t>{'B', 'C'}));
    EXPECT_TRUE(port.flush());  // nothing twice
    EXPECT_EQ(sink.paper.size(), 2u);
}

TEST(PrinterPort, LongRunsReachTheSinkWithoutAFlush) {
    PaperSink sink;
    PrinterPort port(sink);
    for (std::size_t i = 0; i < PrinterPort::kRunMax; ++i) ASSERT_TRUE(port.put('x'));
    EXPECT_EQ(sink.paper.size(), PrinterPort::kRunMax);
}

TEST(PrinterPort, OfflineAndFailingPrinters) {
    PaperSink sink;
    PrinterPort port(sink);
    port.set_offline(true);
    EXPECT_FALSE(port.ready());
    EXPECT_EQ(port.status() & 0x80, 0);
    EXPECT_FALSE(port.put('x'));
    port.write_data('y');
    port.write_control(0x0D);
    port.write_control(0x0C);
    EXPECT_TRUE(sink.paper.empty());
    port.set_offline(false);
    sink.working = false;
    EXPECT_TRUE(port.put('z'));
    EXPECT_FALSE(port.flush());  // a sink that fails is not reported as printed
}

}  // namespace
}  // namespace gtd::dos
