/*
 * Builds the temporary root the editor tests run on: two settings files, a dictionary of three
 * declaration types and the counter, filled from the constants in the fixture namespace.
 * EditorRoot's constructor writes them all, so they are in place before a session is made on its
 * host. The dictionary is also kept unscrambled in types_file_, from which type_record cuts the
 * record that prepare queues as the operator's choice.
 */
#include "editor_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "formats/declaration_goods_item.hpp"
#include "formats/dictionary_format.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "programs/declar/new_declaration.hpp"

namespace gtd::test {

namespace {

// A settings file whose entry k holds values[k - 1], each as wide as its reader takes it.
Bytes settings_file(const std::vector<Bytes>& values) {
    std::vector<formats::SettingsEntry> entries;
    for (std::size_t k = 1; k <= values.size(); ++k)
        entries.push_back({cp("Параметр " + std::to_string(k)), values[k - 1]});
    return formats::scrambled(*formats::build_settings(entries));
}

Bytes system_settings() {
    // Entries not set below stay a dash of width 10, so all 15 numbers exist; v[4] becomes entry
    // 5.
    std::vector<Bytes> v(15, cp("-", 10));
    v[4] = cp(fixture::currency_code, 3);
    v[6] = cp(fixture::currency_letters, 3);
    v[7] = cp("20", 7);
    v[9] = cp(fixture::customs_office, 5);
    v[11] = cp(fixture::place, 18);
    for (std::size_t i = 0; i < 3; ++i) v[12 + i] = cp(fixture::representative[i], 27);
    return settings_file(v);
}

Bytes declarant_settings() {
    // Paired by index with fixture::declarant, and the loop counts widths: a twelfth width alone
    // would index past the texts.
    constexpr std::size_t widths[] = {30, 30, 17, 8, 8, 30, 30, 30, 4, 1, 8};
    std::vector<Bytes> v;
    for (std::size_t i = 0; i < std::size(widths); ++i)
        v.push_back(cp(fixture::declarant[i], widths[i]));
    return settings_file(v);
}

Bytes types_dictionary() {
    std::vector<formats::DictionaryFieldSpec> fields = {
        {cp("Тип"), 9}, {cp("Наименование"), 40}, {cp("Класс"), 5}};
    const char* names[] = {"Экспорт", "Импорт", "Транзит"};
    const char* classes[] = {"1", "7", "11"};
    std::vector<formats::DictionaryTexts> records;
    for (std::size_t i = 0; i < std::size(fixture::types); ++i)
        records.push_back({cp(fixture::types[i]), cp(names[i]), cp(classes[i])});
    return *formats::build_dictionary(fields, records);
}

}  // namespace

EditorRoot::EditorRoot() : types_file_(types_dictionary()) {
    host.temp_root().write("cnf\\system.cnf", system_settings());
    host.temp_root().write("cnf\\dekl.cnf", declarant_settings());
    host.temp_root().write("dat\\oldtyp.dat", formats::scrambled(types_file_));
    set_counter("00001");
}

Bytes EditorRoot::type_record(std::size_t k) const {
    auto header = formats::parse_dictionary_header(types_file_);
    auto record = formats::record_at(*header, types_file_, static_cast<std::uint32_t>(k));
    return record->bytes;
}

void EditorRoot::set_counter(std::string_view text) {
    host.temp_root().write("cnf\\number.cnf", text);
}

std::string EditorRoot::counter() {
    auto bytes = host.temp_root().read("cnf\\number.cnf");
    return std::string(bytes.begin(), bytes.end());
}

void prepare(editor::EditorSession& session, EditorRoot& root, std::size_t type) {
    // Queued before the call that consumes it. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    root.host.queue_choice(root.type_record(type));
    ASSERT_EQ(editor::prepare_new_declaration(session), editor::Preparation::ready);
}

}  // namespace gtd::test
