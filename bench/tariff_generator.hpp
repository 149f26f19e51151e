#pragma once
// A full-size nomenclature for benchmarks and scale tests: 15,485 records (22 sections, the 98
// chapters, headings, subheadings and items) with generated descriptions and a rate record for
// every item. Deterministic: the same bytes on every run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/tariff_writer.hpp"
#include "platform/text/cp866.hpp"

namespace gtd::bench {

inline constexpr std::size_t kFullSizeRecords = 15485;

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

}  // namespace gtd::bench
