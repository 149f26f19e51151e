// Box B accounts learnt into dat\nalins.dat when the operator leaves screen 3.
#include <gtest/gtest.h>

#include "formats/declaration_header.hpp"
#include "lookup_fixture.hpp"
#include "programs/declar/account_learning.hpp"
#include "programs/declar/form_editor.hpp"
#include "programs/declar/form_editor_hooks.hpp"

namespace gtd::test {
namespace {

using namespace gtd::formats;

// Fills Box B lines of a declaration header and checks which of them are appended to a small
// account dictionary in the test root. The tests run the form editor's hook, or the learning call
// itself for its count, then read the stored file back as header and live records. A line's kind,
// account and second line end up in the three dictionary fields in that order, so these widths
// must stay the ones the learning accepts.
const std::vector<DictionaryField> kAccountFields = {
    {"Вид платежа", 12}, {"Получатель и счет", 35}, {"Банк получателя", 55}};

struct AccountLearning : testing::Test {
    void SetUp() override {
        prepare(session, root);
        write_dictionary(files(), editor::kAccountsPath, kAccountFields,
                         {{"10", "Таможня р/с 1", "Банк МФО 300001"},
                          {"20", "Бюджет р/с 2", "Банк МФО 300001"},
                          {"27", "Старый р/с 3", "Банк МФО 300001"}},
                         {3});
    }
    TempRoot& files() { return root.host.temp_root(); }
    void put_line(int k, std::string_view kind, std::string_view account, std::string_view second) {
        const auto line = box_b_line(k);
        put_field(session.declaration.header, line.kind, cp(kind));
        // The mark is a space on each line put, so the lines of a test differ in kind, account and
        // second line alone.
        put_field(session.declaration.header, line.mark, cp(" "));
        put_field(session.declaration.header, line.account, cp(account));
        put_field(session.declaration.header, line.second_line, cp(second));
    }
    // The data characters (without the status) of every live record.
    std::vector<Bytes> accounts() {
        std::vector<Bytes> all;
        // The range is a member of the returned temporary, which the loop keeps alive for its
        // whole run.
        for (const auto& r : read_dictionary(files(), editor::kAccountsPath).records)
            all.emplace_back(r.bytes.begin() + 1, r.bytes.end());
        return all;
    }
    // Builds a record without its status byte, 12 + 35 + 55 = 102 characters, to compare with what
    // accounts() returns.
    static Bytes account(std::string_view kind, std::string_view account, std::string_view bank) {
        Bytes data = cp(kind, 12), a = cp(account, 35), b = cp(bank, 55);
        data.insert(data.end(), a.begin(), a.end());
        data.insert(data.end(), b.begin(), b.end());
        return data;
    }

    // Members are built in this order, and session and form each take the one before them.
    EditorRoot root;
    editor::EditorSession session{root.host};
    editor::FormEditor form{session};
};

TEST_F(AccountLearning, NewAccountsAreLearntOnceKnownAndBlankOnesNot) {
    put_line(1, "10", "Таможня р/с 1", "Банк МФО 300001");  // known
    put_line(2, "27", "Старый р/с 3", "Банк МФО 300001");   // known only as deleted
    put_line(3, "28", "Новый р/с 4", "");
    put_line(4, "28", "Новый р/с 4", "");  // the same as line 3
    const auto before = read_dictionary(files(), editor::kAccountsPath).header;
    editor::hook::take_box_b_accounts(form);
    // A second pass must find the records the first one appended and add nothing.
    editor::hook::take_box_b_accounts(form);

    const auto after = read_dictionary(files(), editor::kAccountsPath).header;
    EXPECT_EQ(after.live_count, before.live_count + 2);
    EXPECT_EQ(after.append_counter, before.append_counter + 2 * before.record_size());
    EXPECT_EQ(accounts(), (std::vector<Bytes>{account("10", "Таможня р/с 1", "Банк МФО 300001"),
                                              account("20", "Бюджет р/с 2", "Банк МФО 300001"),
                                              account("27", "Старый р/с 3", "Банк МФО 300001"),
                                              account("28", "Новый р/с 4", "")}));
    // The record appended sits behind the deleted one, where the append counter says.
    EXPECT_EQ(files().read(editor::kAccountsPath).size(), after.append_counter);

    // Lines with blank accounts and texts learn nothing, whatever their kind.
    for (int k = 1; k <= 4; ++k) put_line(k, "40", "", "");
    EXPECT_EQ(editor::learn_box_b_accounts(root.host.dos().files, session.declaration.header), 0u);
}

TEST_F(AccountLearning, ADictionaryOfAnotherLayoutOrNoneLearnsNothing) {
    put_line(1, "28", "Новый р/с 4", "Банк");
    // The widths 12, 30 and 60 add up to 102 just as 12, 35 and 55 do, so the record length alone
    // can't tell this layout from the expected one.
    write_dictionary(files(), editor::kAccountsPath, {{"Вид", 12}, {"Счет", 30}, {"Банк", 60}},
                     {{"10", "р/с 1", "Банк"}});
    const auto before = files().read(editor::kAccountsPath);
    EXPECT_EQ(editor::learn_box_b_accounts(root.host.dos().files, session.declaration.header), 0u);
    EXPECT_EQ(files().read(editor::kAccountsPath), before);
    std::filesystem::remove(files().at(editor::kAccountsPath));
    EXPECT_EQ(editor::learn_box_b_accounts(root.host.dos().files, session.declaration.header), 0u);
    // Learning must not create the dictionary when it is absent.
    EXPECT_FALSE(files().exists(editor::kAccountsPath));
}

}  // namespace
}  // namespace gtd::test
