#pragma once
// A scripted host over a root holding a small nomenclature (tests/formats/tariff_fixture.hpp),
// for the browsing and the tariff programs.
#include "fixtures/tariff_fixture.hpp"
#include "formats/nomenclature_files.hpp"
#include "support/fake_host.hpp"

namespace gtd::tariff::test {

using gtd::test::Bytes;
using gtd::test::FakeHost;

inline const formats::NomenclaturePaths kPaths{"dat\\code.esd", "dat\\code.esm", "dat\\code.esi"};

inline void write_tree(FakeHost& host, const std::vector<formats::NomenclatureNode>& nodes) {
    const auto bytes = formats::write_nomenclature(nodes);
    host.temp_root().write("dat\\code.esd", bytes.records);
    host.temp_root().write("dat\\code.esm", bytes.texts);
    host.temp_root().write("dat\\code.esi", bytes.lists);
}

inline std::vector<std::uint8_t> text(std::string_view utf8) {
    return cp866::encode(utf8);
}

}  // namespace gtd::tariff::test
