#pragma once
// A root with just what the editor reads for a new declaration: cnf\system.cnf and
// cnf\dekl.cnf of a test firm, the counter, and three declaration types in dat\oldtyp.dat.
#include <cstddef>
#include <string_view>

#include "fixtures/record_fields.hpp"
#include "fixtures/sealed_declaration.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_record.hpp"
#include "programs/declar/editor_session.hpp"
#include "support/fake_host.hpp"

namespace gtd::test {

// Settings values of the fixture (UTF-8), as the files hold them.
namespace fixture {
inline constexpr std::string_view customs_office = "12500";
inline constexpr std::string_view currency_code = "000";
inline constexpr std::string_view currency_letters = "грн";
inline constexpr std::string_view place = "г. Тестов";
inline constexpr std::string_view representative[] = {"Петров П.П.", "удостоверение 0000",
                                                      "тел. 000-00-00"};
// dekl.cnf entries 1 to 11.
inline constexpr std::string_view declarant[] = {
    "ООО Тест",         "г. Тестов, ул. Первая, 1", "12500/001/0000042", "01/02/96", "12345678",
    "р/с 260010012345", "в АКБ Тестбанк",           "МФО 300001",        "0042",     "А",
    "00000042"};
// The types: field 1 of each record of dat\oldtyp.dat.
inline constexpr std::string_view types[] = {"ЭК  0 10", "ИМ  0 40", "ТР  0 80"};
}  // namespace fixture

class EditorRoot {
  public:
    EditorRoot();
    FakeHost host;

    // The stored record (status byte and fields) of type k (from 1), as the chooser hands it.
    Bytes type_record(std::size_t k) const;
    void set_counter(std::string_view text);
    std::string counter();
    Bytes file(std::string_view dos_path) { return host.temp_root().read(dos_path); }
    bool exists(std::string_view dos_path) { return host.temp_root().exists(dos_path); }
    dos::Files& files() { return host.dos().files; }

  private:
    Bytes types_file_;
};

// A session on the root holding a new declaration of type k, ready for the form (asserts so).
void prepare(editor::EditorSession& session, EditorRoot& root, std::size_t type = 1);

}  // namespace gtd::test
