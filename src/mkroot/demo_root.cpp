/*
 * Builds a complete installation root in a missing or empty folder. build_demo_root checks the
 * folder, then runs the public steps of a Builder in a fixed order: folders first, because
 * everything else is written into them, and declaration data last. All steps write through one
 * dos::Files object set up over the new root. The first step that fails ends the build, and the
 * folder is then emptied or removed again, so no half-built root is left to be taken for a
 * finished one.
 */
#include "mkroot/demo_root.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#include "formats/host_settings.hpp"
#include "mkroot/copy_files.hpp"
#include "mkroot/declaration_data.hpp"
#include "mkroot/diagnostic.hpp"
#include "mkroot/dictionary_data.hpp"
#include "mkroot/document_forms.hpp"
#include "mkroot/graphic_fonts_data.hpp"
#include "mkroot/graphic_pages_data.hpp"
#include "mkroot/help_texts.hpp"
#include "mkroot/laser_download_data.hpp"
#include "mkroot/law_texts_data.hpp"
#include "mkroot/payment_table_data.hpp"
#include "mkroot/sample_declarations.hpp"
#include "mkroot/settings_descriptions.hpp"
#include "mkroot/source_text.hpp"
#include "mkroot/tariff_data.hpp"
#include "mkroot/text_forms_data.hpp"
#include "mkroot/type_description_data.hpp"
#include "mkroot/window_colours.hpp"
#include "mkroot/window_elements.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

namespace fs = std::filesystem;

namespace {

// host.ini as shipped: the printer stays a file until the operator names a print command.
constexpr std::string_view kHostIni =
    "# Settings of the gtd host.\n"
    "# Without a printer command, printing goes to host/printer.prn in this root.\n"
    "# printer-command = lp -o raw\n";

// The span borrows the text, so the string must live until the write is done.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Holds the target, the data directory and the file layer the steps share. The steps do not check
// their order themselves; the caller must run folders() before the others.
class Builder {
  public:
    // The two host folders handed to the drive map lie inside the root and need not exist yet:
    // folders() makes them afterwards.
    Builder(const fs::path& dir, const fs::path& data_dir)
        : dir_(dir),
          data_dir_(data_dir),
          files_(dos::DriveMap{dir, dir / "host" / "a", dir / "host" / "b", 2}) {}

    Built<> folders() {
        for (auto folder : kRootFolders)
            if (files_.make_directory(folder) != dos::error::none)
                return dos::failure("cannot make the folder " + std::string(folder));
        return {};
    }

    // host.ini first, so the settings are saved with what it says.
    Built<> host_files() {
        if (auto written = write("host\\host.ini", bytes_of(kHostIni)); !written.ok())
            return written;
        shell::HostSettings settings{dos::Beneath(dir_)};
        if (!settings.save(files_)) return dos::failure("cannot write the host settings");
        return {};
    }

    // Program starts look for dat\<name>.exe; the file only has to be there.
    Built<> program_files(std::span<const std::string_view> program_names) {
        for (const auto name : program_names) {
            std::string text =
                std::string(name) + ": a program of the suite, run by the gtd host.\r\n";
            if (auto written = write("dat\\" + std::string(name) + ".exe", bytes_of(text));
                !written.ok())
                return written;
        }
        return {};
    }

    // The palette is compiled completely before anything is written, so a faulty source leaves no
    // palette file behind.
    Built<> window_colours() {
        auto source = read_source(data_dir_ / "colours" / "eva.pal.txt");
        if (!source.ok()) return dos::failure(std::move(source.error));
        auto colours = compile_window_colours(source.value);
        if (!colours.ok()) return dos::failure(std::move(colours.error));
        return in_order([&] { return write("dat\\eva.pal", colours.value); },
                        [&] { return write_window_elements(files_, data_dir_); });
    }

    Built<> help_texts() {
        auto topics = compile_help_topics(data_dir_ / "help");
        if (!topics.ok()) return dos::failure(std::move(topics.error));
        std::set<std::string> folders;
        for (const auto& topic : topics.value) {
            // The folder is the part of the topic's path before its last backslash. The set
            // remembers the folders already made, so that several topics in one folder do not ask
            // for it twice.
            auto folder = topic.path.substr(0, topic.path.rfind('\\'));
            if (folders.insert(folder).second && files_.make_directory(folder) != dos::error::none)
                return dos::failure("cannot make the folder " + folder);
            if (auto written = write(topic.path, topic.text); !written.ok()) return written;
        }
        return {};
    }

    // The settings files, counters, exchange rates and declaration types, then the settings
    // editor's description files, checked against those settings files.
    Built<> declaration_data() {
        // The order is one of dependency: later steps read from the root what earlier ones put
        // there. write_dictionaries, for instance, looks up the field count of a dictionary
        // already in the root, and refuses a description whose dictionary is missing.
        return in_order(
            [&] { return write_declaration_data(files_, data_dir_); },
            [&] { return write_settings_descriptions(files_, data_dir_); },
            // after dat\oldtyp.dat
            [&] { return write_dictionaries(files_, data_dir_); },
            [&] { return write_payment_table_data(files_, data_dir_); },
            [&] { return write_type_descriptions(files_, data_dir_); },
            [&] { return write_tariff_data(files_, data_dir_); },
            // after cnf\number.cnf and the rate base
            [&] { return write_sample_declarations(files_, data_dir_); },
            [&] { return write_law_texts(files_, data_dir_); },
            [&] { return write_text_forms(files_, data_dir_); }, [&] { return printed_forms(); },
            [&] { return write_document_forms(files_); }, [&] { return write_copy_files(files_); });
    }

  private:
    // The graphic forms, their fonts and the laser download files, made from a console font of
    // the system.
    Built<> printed_forms() {
        // Read once and shared by the graphic fonts and the laser downloads. Without the console
        // fonts the whole build is refused, even if no printing is planned.
        auto font = read_console_font(console_font_folder());
        if (!font.ok()) return dos::failure(std::move(font.error));
        return in_order([&] { return write_graphic_fonts(files_, font.value); },
                        [&] { return write_graphic_pages(files_, data_dir_); },
                        [&] { return write_laser_downloads(files_, font.value, data_dir_); });
    }

    // Stores the bytes as they are; whatever has to be scrambled must be so before it gets here.
    Built<> write(const std::string& dos_path, std::span<const std::uint8_t> bytes) {
        if (files_.write_file(dos_path, bytes) != dos::error::none)
            return dos::failure("cannot write " + dos_path);
        return {};
    }

    fs::path dir_, data_dir_;
    dos::Files files_;
};

// Puts dir back as build_demo_root found it.
void undo(const fs::path& dir, bool existed) {
    // Errors of the clean-up are dropped, so that the caller sees why the build failed.
    std::error_code ignored;
    if (!existed) {
        fs::remove_all(dir, ignored);
        return;
    }
    // Deleting everything inside is right only because build_demo_root accepts an existing folder
    // when it is empty: what is found here came from the build. The folder itself stays.
    for (const auto& entry : fs::directory_iterator(dir, ignored))
        fs::remove_all(entry.path(), ignored);
}

}  // namespace

// A non-empty GTD_DATA is taken without looking whether the folder exists, so a wrong value shows
// up later as a missing source.
fs::path default_data_dir() {
    if (const char* data = std::getenv("GTD_DATA"); data && *data) return data;
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the binary, then down: /usr/bin/gtd with share/gtd gives
        // /usr/share/gtd.
        fs::path installed = binary.parent_path().parent_path() / GTD_SHARE_DIR;
        if (fs::is_directory(installed, ec)) return installed;
    }
    return GTD_DATA_DIR;
}

Built<> build_demo_root(const fs::path& dir, const fs::path& data_dir,
                        std::span<const std::string_view> program_names) {
    std::error_code ec;
    // Remembered before anything is created, since undo() needs to know whether to remove the
    // folder or just empty it.
    bool existed = fs::exists(dir, ec);
    if (existed) {
        if (!fs::is_directory(dir, ec)) {
            return dos::failure(dir.string() + " is not a directory");
        }
        // A folder that cannot be listed is refused too. These early refusals return without
        // undo(), which would otherwise delete files that were there before.
        if (!fs::is_empty(dir, ec) || ec) {
            return dos::failure(dir.string() + " is not empty");
        }
    } else if (!fs::create_directories(dir, ec)) {
        return dos::failure("cannot create " + dir.string() + ": " + ec.message());
    }

    Builder builder(dir, data_dir);
    Built<> built =
        in_order([&] { return builder.folders(); }, [&] { return builder.host_files(); },
                 [&] { return builder.program_files(program_names); },
                 [&] { return builder.window_colours(); }, [&] { return builder.help_texts(); },
                 [&] { return builder.declaration_data(); });
    if (!built.ok()) undo(dir, existed);
    return built;
}

}  // namespace gtd::mkroot
