#pragma once
// A full-size nomenclature for benchmarks and scale tests: 15,485 records (22 sections, the 98
// chapters, headings, subheadings and items) with generated descriptions and a rate record for
// every item, and a goods archive of 20,000 records of its codes. Deterministic: the same bytes
// on every run. write_large_tariff puts both into an installation (the large one, scratch roots
// of the benchmarks).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/goods_archive.hpp"
#include "formats/scramble.hpp"
#include "formats/tariff_writer.hpp"
#include "mkroot/tariff_data.hpp"
#include "platform/dos/files.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::bench {

inline constexpr std::size_t kFullSizeRecords = 15485;
inline constexpr std::size_t kArchiveRecords = 20000;
// The codes an office declares again and again: every kPopularStep-th item's code; a quarter
// of the archive is theirs, the rest spread over every item.
inline constexpr std::size_t kPopularStep = 250;

struct LargeTariff {
    std::vector<formats::NomenclatureNode> nodes;
    std::vector<formats::RateEntry> rates;
    int largest_chapter = 0;  // the chapter with the most records below it
};

namespace generator_detail {

// A small linear congruential generator: portable and repeatable.
struct Random {
    std::uint32_t state = 12345;
    std::uint32_t next(std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    }
};

inline const std::array<std::string, 16>& words() {
    static const std::array<std::string, 16> w = {"изделия",
                                                  "машины",
                                                  "части",
                                                  "прочие",
                                                  "из стали",
                                                  "для промышленной сборки",
                                                  "массой не более 10 кг",
                                                  "электрические",
                                                  "с двигателем",
                                                  "новые",
                                                  "из пластмасс",
                                                  "в упаковках для розничной продажи",
                                                  "оборудование",
                                                  "материалы",
                                                  "приборы",
                                                  "бывшие в употреблении"};
    return w;
}

inline std::vector<std::vector<std::uint8_t>> description(Random& random, const std::string& lead) {
    std::vector<std::vector<std::uint8_t>> lines;
    const std::uint32_t count = 1 + random.next(3);
    for (std::uint32_t l = 0; l < count; ++l) {
        std::string line = l == 0 ? lead : "";
        while (line.size() < 60) line += (line.empty() ? "" : " ") + words()[random.next(16)];
        auto bytes = cp866::encode(line);
        bytes.resize(std::min<std::size_t>(bytes.size(), 60));
        lines.push_back(std::move(bytes));
    }
    return lines;
}

inline std::array<std::uint8_t, formats::kCodeDigits> code(const std::string& digits) {
    std::array<std::uint8_t, formats::kCodeDigits> c;
    c.fill(' ');
    std::copy(digits.begin(), digits.end(), c.begin());
    return c;
}

inline std::string two(int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace generator_detail

inline LargeTariff large_tariff() {
    using namespace generator_detail;
    LargeTariff t;
    Random random;
    constexpr std::array<int, 22> kLastChapter = {5,  14, 15, 24, 27, 38, 40, 43, 46, 49, 63,
                                                  67, 70, 71, 83, 85, 89, 92, 93, 96, 97, 99};
    std::vector<int> chapters;
    for (int c = 1; c <= 97; ++c) chapters.push_back(c);
    chapters.push_back(99);
    const auto weight = [](int c) {
        return c == 77 ? 0 : c == 84 || c == 85 ? 3 : c == 29 ? 2 : 1;
    };
    int weights = 0;
    for (int c : chapters) weights += weight(c);
    const int below_chapters =
        static_cast<int>(kFullSizeRecords) - 22 - static_cast<int>(chapters.size());
    int given = 0;
    std::vector<int> budget;
    for (int c : chapters) {
        budget.push_back(below_chapters * weight(c) / weights);
        given += budget.back();
    }
    budget[83] += below_chapters - given;  // chapter 84
    t.largest_chapter = 84;

    std::size_t chapter_index = 0;
    for (int section = 1; section <= 22; ++section) {
        t.nodes.push_back(
            {0, section, code(""), description(random, "РАЗДЕЛ " + std::to_string(section))});
        for (; chapter_index < chapters.size() &&
               chapters[chapter_index] <= kLastChapter[static_cast<std::size_t>(section - 1)];
             ++chapter_index) {
            const std::string ch = two(chapters[chapter_index]);
            t.nodes.push_back({1, section, code(ch), description(random, "Группа " + ch)});
            int remaining = budget[chapter_index];
            for (int heading = 1; remaining >= 3 && heading <= 99; ++heading) {
                const std::string h = ch + two(heading);
                t.nodes.push_back({2, section, code(h), description(random, "Позиция " + h)});
                --remaining;
                const int subs = 1 + static_cast<int>(random.next(5));
                for (int s = 1; s <= subs && remaining >= 2; ++s) {
                    const std::string sub = h + two(s * 10);
                    t.nodes.push_back({3, section, code(sub), description(random, "-")});
                    --remaining;
                    int items = std::min(1 + static_cast<int>(random.next(4)), remaining);
                    // What a heading could not take goes to the last subheading of the chapter.
                    if (remaining - items < 3 && (s == subs || remaining - items < 2))
                        items = remaining;
                    for (int i = 1; i <= items; ++i) {
                        const std::string item = sub + two(i) + "0";
                        t.nodes.push_back({4, section, code(item), description(random, "--")});
                        formats::RateEntry rate{code(item), {}};
                        rate.fields[1] = cp866::encode(random.next(2) ? "796" : "166");
                        rate.fields[3] = cp866::encode(std::to_string(random.next(20)));
                        rate.fields[4] = cp866::encode(std::to_string(10 + random.next(30)));
                        rate.fields[24] = cp866::encode("да ");
                        t.rates.push_back(std::move(rate));
                    }
                    remaining -= items;
                }
            }
        }
    }
    return t;
}

namespace generator_detail {

constexpr const char* kGoods[] = {
    "Станки токарные",    "Компьютеры персональные", "Стекло листовое",
    "Консервы рыбные",    "Краски полиграфические",  "Запасные части",
    "Обувь кожаная",      "Ткани хлопчатобумажные",  "Трубы стальные",
    "Кабель силовой",     "Насосы центробежные",     "Кофе жареный в зернах",
    "Шины автомобильные", "Бумага офсетная"};
constexpr const char* kPackings[] = {"в ящиках",     "на поддонах", "в мешках",
                                     "в контейнере", "навалом",     "в картонных коробках"};

// A description of up to seven lines: goods, nomenclature words, packing and a contract number
// of its own, so that no two records have the same description.
inline std::string archive_text(Random& random, std::size_t n) {
    std::string text = kGoods[random.next(std::size(kGoods))];
    const std::uint32_t length = 20 + random.next(140);
    while (text.size() < length) text += " " + words()[random.next(16)];
    text += ", " + std::string(kPackings[random.next(std::size(kPackings))]);
    return text + ", контракт N" + std::to_string(n + 1) + "/" + std::to_string(95 + n % 5);
}

}  // namespace generator_detail

// The goods archive records (plain): codes of the tariff's items, a quarter of them the popular
// codes; the rates each record was stored with are its code's, for one in four of an earlier
// year (another duty, an excise in ECU per kilogram).
inline std::vector<formats::goods_archive::Record> large_goods_archive(
    const LargeTariff& t, std::size_t count = kArchiveRecords) {
    using namespace generator_detail;
    Random random{20000};
    std::vector<formats::goods_archive::Record> records;
    records.reserve(count);
    while (records.size() < count) {
        const std::size_t n = records.size();
        const std::size_t item =
            random.next(4) == 0
                ? random.next(static_cast<std::uint32_t>(t.rates.size() / kPopularStep)) *
                      kPopularStep
                : random.next(static_cast<std::uint32_t>(t.rates.size()));
        formats::RateEntry rate = t.rates[item];
        if (random.next(4) == 0) {
            rate.fields[3] = cp866::encode(std::to_string(random.next(30)) + ".5");
            rate.fields[8] = cp866::encode("0." + std::to_string(1 + random.next(9)));
            rate.fields[42] = cp866::encode("166");
        }
        auto text = cp866::encode(archive_text(random, n));
        auto record = mkroot::archive_record(rate, text);
        if (!record) record = mkroot::archive_record(rate, std::span(text).first(120));
        if (record) records.push_back(*record);
    }
    return records;
}

// Writes the full-size nomenclature, its rate base and the goods archive (of `archive_records`)
// into the root `files` serves.
[[nodiscard]] inline mkroot::Built<> write_large_tariff(
    dos::Files& files, const LargeTariff& t, std::size_t archive_records = kArchiveRecords) {
    if (auto written = mkroot::write_tariff(files, t.nodes, t.rates); !written.ok()) return written;
    std::vector<std::uint8_t> archive;
    archive.reserve(archive_records * formats::goods_archive::kRecordSize);
    for (const auto& r : large_goods_archive(t, archive_records))
        archive.insert(archive.end(), r.begin(), r.end());
    formats::scramble(archive);
    if (files.write_file(formats::goods_archive::kPath, archive) == dos::error::none) return {};
    return dos::failure("cannot write " + std::string(formats::goods_archive::kPath));
}

}  // namespace gtd::bench
