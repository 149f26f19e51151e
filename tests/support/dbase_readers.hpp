#pragma once
// Real dBASE readers run on a table file, each giving the rows as UTF-8 text fields with the
// blanks around them removed: dbfread (Python), GDAL (ogr2ogr to CSV, after ogrinfo has read
// the table without an error), dbview and LibreOffice. The tests compare what they read with
// what was written, so a table only other software could misread fails here. The "as found"
// readers are given no code page and no options: they decode what the table says of itself.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gtd::test::dbase {

using Rows = std::vector<std::vector<std::string>>;

// Standard output of a command line; `ok` false when it could not run or did not end with 0.
inline std::string output_of(const std::string& command, bool* ok = nullptr) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (ok) *ok = false;
        return out;
    }
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int status = ::pclose(pipe);
    if (ok) *ok = status == 0;
    return out;
}

inline std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

inline std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Lines of fields split at one separator character.
inline Rows split_rows(const std::string& text, char separator) {
    Rows rows;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            const auto cut = line.find(separator, from);
            fields.push_back(trimmed(line.substr(from, cut - from)));
            if (cut == std::string::npos) break;
            from = cut + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// The field names first, then the rows; raw text, so N(20,7) comes out exact.
inline Rows dbfread_rows(const std::filesystem::path& table, bool* ok = nullptr) {
    const std::string script =
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], encoding='cp866', raw=True)\n"
        "assert t.header.numrecords == len(t)\n"
        "print('\\x1f'.join(t.field_names))\n"
        "for r in t: print('\\x1f'.join(v.decode('cp866') for v in r.values()))\n";
    return split_rows(output_of("/usr/bin/python3 -c \"" + script + "\" " + quoted(table), ok),
                      '\x1f');
}

// The field names first, then the rows, through GDAL; not ok when ogrinfo reports an error.
inline Rows gdal_rows(const std::filesystem::path& table, bool* ok = nullptr) {
    bool info_ok = false;
    const auto info =
        output_of("ogrinfo -ro -q -al -oo ENCODING=CP866 " + quoted(table) + " 2>&1", &info_ok);
    bool csv_ok = false;
    const auto csv = output_of(
        "ogr2ogr -f CSV -lco SEPARATOR=TAB /vsistdout/ -oo ENCODING=CP866 " + quoted(table),
        &csv_ok);
    if (ok) *ok = info_ok && csv_ok && info.find("ERROR") == std::string::npos;
    auto rows = split_rows(csv, '\t');
    for (auto& row : rows)
        for (auto& field : row) {
            if (field.size() < 2 || field.front() != '"' || field.back() != '"') continue;
            std::string plain;
            for (std::size_t i = 1; i + 1 < field.size(); ++i) {
                plain += field[i];
                if (field[i] == '"') ++i;  // a doubled quote stands for one
            }
            field = trimmed(plain);
        }
    return rows;
}

// dbfread as a program of today opens a table: no encoding given, values converted (dates as
// YYYY-MM-DD). The first row is the header's date of last update, then the names, the rows.
inline Rows dbfread_rows_as_found(const std::filesystem::path& table, bool* ok = nullptr) {
    const std::string script =
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1])\n"
        "print(t.date.isoformat())\n"
        "print('\\x1f'.join(t.field_names))\n"
        "for r in t: print('\\x1f'.join('' if v is None else str(v) for v in r.values()))\n";
    return split_rows(output_of("/usr/bin/python3 -c \"" + script + "\" " + quoted(table), ok),
                      '\x1f');
}

// What ogrinfo says of a table opened without options: its summary (the date of last update
// among the layer's metadata) and every feature.
inline std::string gdal_info_as_found(const std::filesystem::path& table, bool* ok = nullptr) {
    bool info_ok = false;
    auto info = output_of("ogrinfo -ro -al " + quoted(table) + " 2>&1", &info_ok);
    if (ok) *ok = info_ok && info.find("ERROR") == std::string::npos;
    return info;
}

// The table as LibreOffice Calc converts it to CSV (UTF-8, comma-separated, dates with their
// four-digit year), run headless with a profile of its own and at most a minute; nullopt
// without soffice. Calc's dBASE import (7.4) reads texts as code page 850 whatever the table's
// language driver says, so it is told code page 866 (its number 30).
inline std::optional<std::string> libreoffice_csv(const std::filesystem::path& table,
                                                  bool* ok = nullptr) {
    if (::system("command -v soffice >/dev/null 2>&1") != 0) return std::nullopt;
    char scratch[] = "/tmp/gtd-lo-XXXXXX";
    if (::mkdtemp(scratch) == nullptr) {
        if (ok) *ok = false;
        return std::string();
    }
    const std::filesystem::path dir = scratch;
    std::filesystem::copy_file(table, dir / table.filename());
    output_of("cd " + quoted(dir) + " && HOME=" + quoted(dir) +
                  " timeout 60 soffice --headless --norestore -env:UserInstallation=file://" +
                  dir.string() +
                  "/profile --infilter=dBase:30 --convert-to 'csv:Text - txt - csv "
                  "(StarCalc):44,34,76,1,,0,false,true,false' --outdir " +
                  quoted(dir / "out") + " " + quoted(dir / table.filename()) + " >/dev/null 2>&1",
              ok);
    auto csv = dir / "out" / table.filename().replace_extension(".csv");
    std::string text;
    if (FILE* f = std::fopen(csv.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, got);
        std::fclose(f);
    } else if (ok) {
        *ok = false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return text;
}

// The rows only (dbview prints no names in this form).
inline Rows dbview_rows(const std::filesystem::path& table, bool* ok = nullptr) {
    auto rows = split_rows(
        output_of("dbview -b -t -d '\x1f' " + quoted(table) + " | iconv -f cp866 -t utf-8", ok),
        '\x1f');
    // Every line ends with the separator.
    for (auto& row : rows)
        if (!row.empty() && row.back().empty()) row.pop_back();
    return rows;
}

}  // namespace gtd::test::dbase
