#pragma once
// The sizes of a generated large installation: today's large office at scale 1, grown or shrunk
// by a factor (the growth curves run at 1, 10 and 100, the smoke run below 1). Each count is
// held within what the programs can number or hold (kCounts: a declaration's number is a 16-bit
// word in every program and the counter must go on after the last one; a dictionary numbers its
// records in 16 bits, the top three values its error answers; the record editor keeps its table
// of dat\imp.dat in the 640 KiB of DOS memory, three paragraphs a record; code selection lists
// the goods archive there too, one paragraph a record). So the declarations stop at 6.5 times
// today's, the chooser's dictionaries at 13, the record editor's at 2.4, the archive at 1.9.
// make-large-root writes the sizes into the root's `bench-sizes`, where the benchmarks read
// them, and each count a scale asked beyond its limit into `bench-held`, which the growth table
// prints.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace gtd::bench {

struct LargeSizes {
    std::size_t declarations = 10000, dictionary_records = 5000, edited_records = 5000,
                archive_records = 20000;

    // Each count: its name in bench-sizes, today's size, the least and the most generated, why
    // it stops there.
    struct Count {
        const char* name;
        std::size_t LargeSizes::*size;
        std::size_t least, most;
        const char* why;
    };
    static constexpr std::array<Count, 4> kCounts = {{
        {"declarations", &LargeSizes::declarations, 1000, 65534,
         "a declaration's number is a 16-bit word and the counter goes on after the last"},
        {"dictionary_records", &LargeSizes::dictionary_records, 500, 65000,
         "a dictionary numbers its records in 16 bits"},
        {"edited_records", &LargeSizes::edited_records, 500, 12000,
         "the record editor keeps dat\\imp.dat's table in 640 KiB of DOS memory"},
        {"archive_records", &LargeSizes::archive_records, 2000, 38000,
         "code selection lists the goods archive in 640 KiB of DOS memory"},
    }};

    static std::size_t asked(const Count& count, double scale) {
        return static_cast<std::size_t>(
            std::llround(static_cast<double>(LargeSizes{}.*count.size) * scale));
    }

    static LargeSizes of_scale(double scale) {
        LargeSizes s;
        for (const auto& count : kCounts)
            s.*count.size = std::clamp(asked(count, scale), count.least, count.most);
        return s;
    }

    // bench-sizes, and bench-held: a line for each count held below what the scale asked
    // (name, asked, held, why).
    bool write(const std::filesystem::path& root, double scale) const {
        std::ofstream out(root / "bench-sizes"), held(root / "bench-held");
        for (const auto& count : kCounts) {
            out << count.name << " " << this->*count.size << "\n";
            if (asked(count, scale) > this->*count.size)
                held << count.name << " " << asked(count, scale) << " " << this->*count.size << " "
                     << count.why << "\n";
        }
        return bool(out) && bool(held);
    }

    // The sizes a root was generated with; today's large office when it holds none.
    static LargeSizes of_root(const std::filesystem::path& root) {
        LargeSizes s;
        std::ifstream in(root / "bench-sizes");
        std::string name;
        for (std::size_t n = 0; in >> name >> n;)
            for (const auto& count : kCounts)
                if (name == count.name) s.*count.size = n;
        return s;
    }
};

}  // namespace gtd::bench
