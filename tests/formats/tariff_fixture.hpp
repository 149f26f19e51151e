/*
 * Gives a test its own folder tree, whose dat folder is filled by put and then read through
 * files() by the code under test. The helpers turn literals into blank-padded codes and code page
 * 866 lines, small_tree arranges them as nodes, and the put_ methods spread the byte blocks of one
 * build over the files that belong together. The folder lasts as long as the TariffRoot object.
 */
#pragma once
// A temporary root with tariff files written from plain data, for the tariff codec tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formats/tariff_writer.hpp"
#include "platform/dos/files.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::formats::test {

// Left-aligns the digits among blanks and drops those beyond kCodeDigits. An empty text gives an
// all-blank code, which the sections in small_tree use.
inline std::array<std::uint8_t, kCodeDigits> code9(std::string_view digits) {
    std::array<std::uint8_t, kCodeDigits> code;
    code.fill(' ');
    std::copy_n(digits.begin(), std::min(digits.size(), code.size()), code.begin());
    return code;
}

inline std::vector<std::uint8_t> cp(std::string_view utf8) {
    return cp866::encode(utf8);
}

// The random suffix keeps tests that run at the same time apart. The destructor deletes the tree,
// so a path from root() must not outlive the object.
class TariffRoot {
  public:
    TariffRoot()
        : root_(std::filesystem::temp_directory_path() /
                ("gtd-tariff-" + std::to_string(std::random_device{}()))),
          files_(dos::DriveMap{root_, root_ / "a", root_ / "b"}) {
        // root_ is declared before files_ because the drive map is built from it; swapping the
        // members would read root_ before it exists. Just dat is created here, while the folders a
        // and b are merely named to the map.
        std::filesystem::create_directories(root_ / "dat");
    }
    ~TariffRoot() { std::filesystem::remove_all(root_); }

    void put(std::string_view name, std::span<const std::uint8_t> bytes) const {
        // Binary mode keeps bytes that look like line ends unchanged, and trunc lets a test put a
        // damaged version over an earlier one.
        std::ofstream out(root_ / "dat" / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as empty, so the result does not tell the two apart.
    std::vector<std::uint8_t> get(std::string_view name) const {
        std::ifstream in(root_ / "dat" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void put_nomenclature(const NomenclatureBytes& n) const {
        put("code.esd", n.records);
        put("code.esm", n.texts);
        put("code.esi", n.lists);
    }
    void put_rate_base(const RateBaseBytes& b) const {
        put("base12.dat", b.records);
        put("base13.dat", b.headings);
        put("base11.dat", b.numbers);
        put("base14.dat", b.values);
        put("base15.dat", b.texts);
    }
    dos::Files& files() { return files_; }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    dos::Files files_;
};

// Section 16 > chapter 84 > heading 8471 > subheading 847130 > items 847130000, 847130100;
// then heading 8472 > 847200 > 847200000; and section 01 > chapter 01 first.
inline std::vector<NomenclatureNode> small_tree() {
    // The code's length follows the level: blank for a section at level 0, then 2, 4, 6 and 9
    // digits for levels 1 to 4.
    auto node = [](std::uint8_t level, int section, std::string_view code,
                   std::vector<std::string_view> lines) {
        NomenclatureNode n{level, section, code9(code), {}};
        for (auto l : lines) n.lines.push_back(cp(l));
        return n;
    };
    // Depth first, each parent before its children, with the section number repeated in the nodes
    // below it.
    return {
        node(0, 1, "", {"ЖИВЫЕ ЖИВОТНЫЕ; ПРОДУКТЫ ЖИВОТНОГО", "ПРОИСХОЖДЕНИЯ"}),
        node(1, 1, "01", {"Живые животные"}),
        node(0, 16, "", {"МАШИНЫ И ОБОРУДОВАНИЕ"}),
        node(1, 16, "84", {"Реакторы ядерные, котлы, машины"}),
        node(2, 16, "8471", {"Вычислительные машины и их блоки"}),
        node(3, 16, "847130", {"- портативные, массой не более 10 кг"}),
        node(4, 16, "847130000", {"-- прочие"}),
        node(4, 16, "847130100", {"-- блокноты", "   с батарейным питанием"}),
        node(2, 16, "8472", {"Прочее конторское оборудование"}),
        node(3, 16, "847200", {"- прочее"}),
        node(4, 16, "847200000", {"-- прочее"}),
    };
}

}  // namespace gtd::formats::test
