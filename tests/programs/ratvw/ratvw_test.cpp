// The rate card on the demo tariff: screens switched without storing, F9 storing one screen,
// new texts appended to the dictionary, a code without rates.
#include "programs/ratvw/ratvw.hpp"

#include <gtest/gtest.h>

#include "formats/rate_base.hpp"
#include "kit/exit_code.hpp"
#include "mkroot/tariff_data.hpp"
#include "support/tariff_host.hpp"

namespace gtd::tariff {
namespace {

using test::text;

class RatvwTest : public testing::Test {
  protected:
    RatvwTest() {
        auto built = mkroot::write_tariff_data(host.dos().files,
                                               std::filesystem::path(GTD_SOURCE_DIR) / "data");
        EXPECT_TRUE(built.ok()) << built.error.text();
        host.exchange_buffer.fill(' ');
        const std::string code = "847130000";
        std::copy(code.begin(), code.end(), host.exchange_buffer.begin() + 3);
    }
    std::vector<std::uint8_t> field(int n, std::size_t width) {
        formats::RateBase base(host.dos().files);
        EXPECT_NE(base.find_code(text("847130000")), formats::kNotFoundRecord);
        std::vector<std::uint8_t> out(width);
        base.get_field(n, out);
        return out;
    }
    std::vector<std::uint8_t> padded(std::string_view utf8, std::size_t width) {
        auto t = text(utf8);
        t.resize(width, ' ');
        return t;
    }
    test::FakeHost host;
};

TEST_F(RatvwTest, AnEditIsForgottenWhenTheScreenIsLeftWithF8) {
    std::vector<std::vector<std::uint8_t>> shown;  // each field as its edit begins
    host.on_edit_field = [&](const FieldEdit& f) -> std::optional<FieldEditEnd> {
        shown.emplace_back(f.text.begin(), f.text.end());
        return std::nullopt;
    };
    host.queue_edit({text("9"), key::F8});  // the preferential duty, then to the regimes
    host.queue_edit({std::nullopt, key::F8});
    host.queue_edit({std::nullopt, key::Esc});
    EXPECT_EQ(ratvw_main(host), common::kExitNormal);
    // The third edit is the charges screen's first field again, as stored.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(host.field_edits[2].column, host.field_edits[0].column);
    EXPECT_EQ(shown[2], padded("2", 7));
    EXPECT_EQ(field(4, 7), padded("2", 7));
    EXPECT_EQ(host.titles.front(), text(" Справочная информация по коду 84.71.30.000 "));
}

TEST_F(RatvwTest, F9OnTheRegimesStoresThemAndLeavesTheCharges) {
    host.queue_edit({text("9"), key::F8});     // changed, then left: not stored
    host.queue_edit({text("да "), key::Tab});  // import licence
    host.queue_edit({text("Лицензия"), key::Down});
    for (int i = 0; i < 10; ++i) host.queue_edit({std::nullopt, key::Tab});
    host.queue_edit({text("166"), key::F9});  // the main unit
    EXPECT_EQ(ratvw_main(host), common::kExitNormal);
    EXPECT_EQ(field(15, 3), text("да "));
    EXPECT_EQ(field(16, 30), padded("Лицензия", 30));
    EXPECT_EQ(field(2, 3), text("166"));
    EXPECT_EQ(field(25, 3), text("да "));  // fields not edited keep their values
    EXPECT_EQ(field(26, 30), padded("НДС на импорт 20%", 30));
    EXPECT_EQ(field(4, 7), padded("2", 7));
}

TEST_F(RatvwTest, ANewReferenceAddsOneTextDictionaryEntry) {
    const auto before = host.temp_root().read("dat\\base15.dat").size();
    host.queue_edit({std::nullopt, key::Tab});
    host.queue_edit({std::nullopt, key::Tab});
    host.queue_edit({text("Закон Украины N 1 (демо)"), key::F9});
    EXPECT_EQ(ratvw_main(host), common::kExitNormal);
    EXPECT_EQ(host.temp_root().read("dat\\base15.dat").size(), before + 30);
    EXPECT_EQ(field(10, 30), padded("Закон Украины N 1 (демо)", 30));
    EXPECT_EQ(field(4, 7), padded("2", 7));
}

// Another workstation changes the record while the card is open: F9 writes only what the
// operator changed on the card, so the regimes the card never showed and a charge it showed
// unchanged keep the other workstation's values.
TEST_F(RatvwTest, F9KeepsWhatAnotherWorkstationChangedMeanwhile) {
    bool changed_elsewhere = false;
    host.on_edit_field = [&](const FieldEdit&) -> std::optional<FieldEditEnd> {
        if (!changed_elsewhere) {
            formats::RateBase elsewhere(host.dos().files);
            EXPECT_NE(elsewhere.find_code(text("847130000")), formats::kNotFoundRecord);
            EXPECT_EQ(elsewhere.set_field(15, text("да ")), formats::kStored);
            EXPECT_EQ(elsewhere.set_field(6, padded("5", 7)), formats::kStored);
            EXPECT_EQ(elsewhere.set_field(formats::rate::field::code, {}), formats::kStored);
            changed_elsewhere = true;
        }
        return std::nullopt;
    };
    EXPECT_EQ(field(15, 3), text("нет"));
    host.queue_edit({text("9"), key::F9});  // the preferential duty
    EXPECT_EQ(ratvw_main(host), common::kExitNormal);
    EXPECT_TRUE(changed_elsewhere);
    EXPECT_EQ(field(4, 7), padded("9", 7));
    EXPECT_EQ(field(15, 3), text("да "));
    EXPECT_EQ(field(6, 7), padded("5", 7));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RatvwTest, ACodeWithoutRatesEndsWithoutAWindow) {
    const std::string code = "999999999";
    std::copy(code.begin(), code.end(), host.exchange_buffer.begin() + 3);
    EXPECT_EQ(ratvw_main(host), common::kExitNormal);
    EXPECT_TRUE(host.opened_windows.empty());
}

}  // namespace
}  // namespace gtd::tariff
