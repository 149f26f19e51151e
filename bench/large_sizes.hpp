#pragma once
// The sizes of a generated large installation: today's large office at scale 1, grown or shrunk
// by a factor (the growth curves run at 1 and 10, the smoke run below 1). Each count is held
// within what the programs can number or hold: a declaration's number is a 16-bit word in every
// program (and the counter must go on after the last one), a dictionary numbers its records in
// 16 bits (the top three values are its error answers), the record editor keeps its table of
// dat\imp.dat in the 640 KiB of DOS memory (three paragraphs a record), and code selection lists
// the goods archive there too (one paragraph a record). So the declarations stop at 6.5 times
// today's, the chooser's dictionaries at 13, the record editor's at 2.4, the archive at 1.9.
// make-large-root writes the sizes into the root's `bench-sizes`, where the benchmarks read them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace gtd::bench {

struct LargeSizes {
    static constexpr std::size_t kMostDeclarations = 65534, kMostDictionaryRecords = 65000,
                                 kMostEditedRecords = 12000, kMostArchiveRecords = 38000;
    std::size_t declarations = 10000, dictionary_records = 5000, edited_records = 5000,
                archive_records = 20000;

    static LargeSizes of_scale(double scale) {
        const auto scaled = [scale](std::size_t n, std::size_t least, std::size_t most) {
            return std::clamp<std::size_t>(std::llround(static_cast<double>(n) * scale), least,
                                           most);
        };
        LargeSizes s;
        s.declarations = scaled(s.declarations, 1000, kMostDeclarations);
        s.dictionary_records = scaled(s.dictionary_records, 500, kMostDictionaryRecords);
        s.edited_records = scaled(s.edited_records, 500, kMostEditedRecords);
        s.archive_records = scaled(s.archive_records, 2000, kMostArchiveRecords);
        return s;
    }

    bool write(const std::filesystem::path& root) const {
        std::ofstream out(root / "bench-sizes");
        out << "declarations " << declarations << "\ndictionary_records " << dictionary_records
            << "\nedited_records " << edited_records << "\narchive_records " << archive_records
            << "\n";
        return bool(out);
    }

    // The sizes a root was generated with; today's large office when it holds none.
    static LargeSizes of_root(const std::filesystem::path& root) {
        LargeSizes s;
        std::ifstream in(root / "bench-sizes");
        std::string name;
        for (std::size_t n = 0; in >> name >> n;) {
            if (name == "declarations") s.declarations = n;
            if (name == "dictionary_records") s.dictionary_records = n;
            if (name == "edited_records") s.edited_records = n;
            if (name == "archive_records") s.archive_records = n;
        }
        return s;
    }
};

}  // namespace gtd::bench
