// make-large-root DIR [SCALE]: the installation a busy broker's office reaches after some years,
// for the benchmarks. A demo installation first; then doc holds declarations 1 to 10,000 (1 to 99
// goods items each, most of them a few, every one sealed and readable by the loader, with
// varied parties, goods codes, descriptions and dates), the dictionaries of partners, firms
// and banks hold 5,000 records each, the tariff is the full-size nomenclature with its rate
// base and the goods archive holds 20,000 records (bench/tariff_generator.hpp); the goods
// items carry codes of that nomenclature. Same DIR contents on every run (a fixed sequence).
// SCALE (default 1) multiplies the declarations, the dictionaries' records and the archive's
// (large_sizes.hpp); the nomenclature keeps its full size. Declaration 2 always holds the most
// goods items a file holds, so that every scale has one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_registry.hpp"
#include "formats/declaration_file.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/scramble.hpp"
#include "large_sizes.hpp"
#include "mkroot/demo_root.hpp"
#include "platform/dos/file.hpp"
#include "platform/dos/files.hpp"
#include "platform/text/cp866.hpp"
#include "tariff_generator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace gtd;

constexpr int kMostItemsDeclaration = 2;
// dat\imp.dat is the record editor's: it grows only as far as the editor's table holds.
constexpr const char* kLargeDictionaries[] = {"dat\\imp.dat", "dat\\exp.dat", "dat\\bank.dat"};

// A fixed pseudo-random sequence (64-bit LCG), so every run builds the same root.
class Sequence {
  public:
    std::uint32_t next(std::uint32_t bound) {
        // The multiplication wraps modulo 2^64, which is well defined for unsigned integers and is
        // the modulus of the generator.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the result comes from
        // the top 31 bits. It lies in 0..bound - 1; a bound of 0 would divide by zero.
        return static_cast<std::uint32_t>((state_ >> 33) % bound);
    }

  private:
    // Each draw advances this one state, so another seed, or one draw more or fewer, changes
    // everything drawn afterwards.
    std::uint64_t state_ = 20260115;
};

// Most declarations carry a few goods items, some a few dozen, a few the most a file holds.
std::size_t goods_item_count(Sequence& random) {
    // 80 in 100 declarations get 1 to 5 items, 15 get 6 to 30, and 5 get 31 to 99. A count of
    // exactly 99 comes up about 7 times in 10,000 (10,000 * 0.05 / 69), and the loader benchmark
    // needs at least one such file.
    const std::uint32_t kind = random.next(100);
    if (kind < 80) return 1 + random.next(5);
    if (kind < 95) return 6 + random.next(25);
    return 31 + random.next(69);
}

// Writes UTF-8 text into a fixed-width field as CP866, one byte per character. The field is filled
// with spaces to its full width, so nothing of the sample's former text shows behind a shorter
// one; a longer text is cut without notice.
template <std::size_t N>
void put_text(std::array<std::uint8_t, N>& record, formats::Field<N> field, std::string_view utf8) {
    const auto bytes = cp866::encode(utf8);
    std::vector<std::uint8_t> padded(field.width, ' ');
    std::copy_n(bytes.begin(), std::min(bytes.size(), padded.size()), padded.begin());
    formats::put_field(record, field, padded);
}

// Keeps the last two decimal digits with a leading zero: 5 gives "05", 99 gives "99".
std::string two_digits(std::uint32_t n) {
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

// Replaces the whole file. If it cannot be opened, the stream is already in a failed state, the
// write does nothing and the result is false.
bool write_bytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

constexpr const char* kSenders[] = {"Nordhafen Computer GmbH", "Baltic Trading Ltd",
                                    "Danube Machinery AG",     "Polska Chemia S.A.",
                                    "Levante Foods S.p.A.",    "Bohemia Glass s.r.o."};
constexpr const char* kReceivers[] = {"ООО \"Образец-Импэкс\"", "АО \"Днепр-Торг\"",
                                      "ЧП \"Подолье\"", "ООО \"Харьков-Станки\"",
                                      "ЗАО \"Черноморье\""};
constexpr const char* kGoods[] = {"Станки токарные", "Компьютеры персональные", "Стекло листовое",
                                  "Консервы рыбные", "Краски полиграфические",  "Запасные части"};

// Declarations 1..count on the patterns of the demo samples.
bool write_declarations(dos::Files& files, const fs::path& root, const bench::LargeTariff& tariff,
                        int count_of_declarations) {
    using formats::kGoodsItem;
    using formats::kHeader;
    std::vector<formats::Declaration> samples;
    for (const auto& entry : fs::directory_iterator(root / "doc")) {
        const auto name = entry.path().stem().string();
        if (entry.path().extension() != ".imd") continue;
        auto d = formats::read_declaration(files, static_cast<std::uint16_t>(std::stoi(name)));
        if (d.ok()) samples.push_back(std::move(d.value));
        fs::remove(entry.path());
    }
    if (samples.empty()) return false;
    Sequence random;
    for (int n = 1; n <= count_of_declarations; ++n) {
        formats::Declaration d = samples[static_cast<std::size_t>(n) % samples.size()];
        const auto number = static_cast<std::uint16_t>(n);
        formats::put_field(d.header, kHeader.declaration_number, formats::number_digits(number));
        put_text(d.header, kHeader.box54_date,
                 two_digits(1 + random.next(28)) + "/" + two_digits(1 + random.next(12)) + "/" +
                     two_digits(95 + random.next(5)));
        put_text(d.header, kHeader.box2_name.line(1),
                 std::string(kSenders[random.next(std::size(kSenders))]) + " N" +
                     std::to_string(random.next(900) + 100));
        put_text(d.header, kHeader.box8_name.line(1),
                 std::string(kReceivers[random.next(std::size(kReceivers))]) + " N" +
                     std::to_string(random.next(900) + 100));
        std::size_t count = goods_item_count(random);
        if (n == kMostItemsDeclaration) count = formats::kMaxGoodsItems;
        const auto item_pattern = d.items.front();
        d.items.assign(count, item_pattern);
        for (std::size_t k = 0; k < count; ++k) {
            auto& item = d.items[k];
            const auto& rate =
                tariff.rates[random.next(static_cast<std::uint32_t>(tariff.rates.size()))];
            const auto code = formats::display_code(rate.code);
            std::copy(code.begin(), code.end(), item.begin() + kGoodsItem.box33_code.offset);
            put_text(item, kGoodsItem.box31_description.line(1),
                     std::string(kGoods[random.next(std::size(kGoods))]) + ", партия " +
                         std::to_string(k + 1));
            std::string item_number = std::to_string(k + 1);
            item_number.insert(0, kGoodsItem.box32_item_number.width - item_number.size(), ' ');
            put_text(item, kGoodsItem.box32_item_number, item_number);
        }
        put_text(d.header, kHeader.box5_items, std::to_string(count));
        formats::seal_records(d.header, d.items);
        const auto digits = formats::number_digits(number);
        if (!write_bytes(root / "doc" / (std::string(digits.begin(), digits.end()) + ".imd"),
                         formats::encode_declaration(d.header, d.items)))
            return false;
    }
    // The counter goes on after them: its first five digits are the next number.
    std::fstream counter(root / "cnf" / "number.cnf", std::ios::in | std::ios::out);
    const auto next = formats::number_digits(static_cast<std::uint16_t>(count_of_declarations + 1));
    counter.write(reinterpret_cast<const char*>(next.data()), next.size());
    return bool(counter);
}

// A dictionary grown to `count` records: its own records again and again, the first field
// numbered so that every record differs and a search finds each one.
bool grow_dictionary(dos::Files& files, const char* dos_path, std::size_t count) {
    auto opened = dos::File::open(files, dos_path, dos::OpenMode::read);
    if (!opened.ok()) return false;
    auto read = formats::read_dictionary_header(files, opened.value.handle());
    if (!read.ok()) return false;
    const formats::DictionaryHeader& header = read.value;
    auto records = formats::read_live_records(files, opened.value.handle(), header);
    if (!records || records->empty()) return false;

    std::vector<formats::DictionaryFieldSpec> fields;
    for (const auto& f : header.fields) fields.push_back({f.title, f.width});
    std::vector<formats::DictionaryTexts> texts;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& record = (*records)[i % records->size()];
        formats::DictionaryTexts row;
        for (std::size_t f = 1; f <= fields.size(); ++f) {
            auto text = formats::field_text(header, record.bytes, f);
            row.emplace_back(text.begin(), text.end());
        }
        if (i >= records->size()) {
            auto suffix = cp866::encode(" " + std::to_string(i + 1));
            auto& first = row.front();
            const std::size_t keep = std::min<std::size_t>(
                first.size(),
                fields.front().width - std::min<std::size_t>(suffix.size(), fields.front().width));
            first.resize(keep);
            while (!first.empty() && first.back() == ' ') first.pop_back();
            first.insert(first.end(), suffix.begin(), suffix.end());
            first.resize(std::min<std::size_t>(first.size(), fields.front().width));
        }
        texts.push_back(std::move(row));
    }
    auto plain = formats::build_dictionary(fields, texts, header.order_flag);
    if (!plain) return false;
    formats::scramble(*plain);
    auto host_path = files.resolve(dos_path);
    return host_path && write_bytes(*host_path, *plain);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--sizes") {
        // What a scale would generate, without generating it (bench/run asks before it builds).
        const double asked = std::atof(argv[2]);
        if (!(asked > 0)) return 2;
        const auto sizes = bench::LargeSizes::of_scale(asked);
        for (const auto& count : bench::LargeSizes::kCounts)
            std::cout << count.name << " " << sizes.*count.size << "\n";
        return 0;
    }
    double scale = 1;
    if (argc == 3) scale = std::atof(argv[2]);
    if ((argc != 2 && argc != 3) || !(scale > 0)) {
        std::cerr << "usage: make-large-root DIR [SCALE] (DIR missing or empty, SCALE > 0)\n"
                     "       make-large-root --sizes SCALE\n";
        return 2;
    }
    const auto sizes = bench::LargeSizes::of_scale(scale);
    const fs::path root = fs::absolute(argv[1]);
    if (auto built =
            mkroot::build_demo_root(root, mkroot::default_data_dir(), suite_program_names());
        !built.ok()) {
        std::cerr << "make-large-root: " << built.error.text() << "\n";
        return 1;
    }
    dos::Files files(dos::DriveMap{root, root / "host" / "a", root / "host" / "b", 2});
    const auto tariff = bench::large_tariff();
    if (auto written = bench::write_large_tariff(files, tariff, sizes.archive_records);
        !written.ok()) {
        std::cerr << "make-large-root: " << written.error.text() << "\n";
        return 1;
    }
    if (!write_declarations(files, root, tariff, static_cast<int>(sizes.declarations))) {
        std::cerr << "make-large-root: cannot write the declarations into " << root << "\n";
        return 1;
    }
    for (const char* dictionary : kLargeDictionaries)
        if (!grow_dictionary(files, dictionary,
                             dictionary == kLargeDictionaries[0] ? sizes.edited_records
                                                                 : sizes.dictionary_records)) {
            std::cerr << "make-large-root: cannot grow " << dictionary << "\n";
            return 1;
        }
    if (!sizes.write(root, scale)) {
        std::cerr << "make-large-root: cannot write " << (root / "bench-sizes") << " or bench-held"
                  << "\n";
        return 1;
    }
    std::cout << "make-large-root: " << sizes.declarations << " declarations, "
              << sizes.edited_records << " records in dat\\imp.dat and " << sizes.dictionary_records
              << " in dat\\exp.dat and dat\\bank.dat, " << tariff.nodes.size()
              << " nomenclature records, " << sizes.archive_records << " goods archive records in "
              << root.string() << "\n";
    return 0;
}
