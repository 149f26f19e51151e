#include "mkroot/demo_root.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#include "mkroot/copy_files.hpp"
#include "mkroot/declaration_data.hpp"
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
#include "shell/host_settings.hpp"

namespace gtd::mkroot {

namespace fs = std::filesystem;

namespace {

// host.ini as shipped: the printer stays a file until the operator names a print command.
constexpr std::string_view kHostIni =
    "# Settings of the gtd host.\n"
    "# Without a printer command, printing goes to host/printer.prn in this root.\n"
    "# printer-command = lp -o raw\n";

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class Builder {
  public:
    Builder(const fs::path& dir, const fs::path& data_dir, std::string* error)
        : dir_(dir),
          data_dir_(data_dir),
          error_(error),
          files_(dos::DriveMap{dir, dir / "host" / "a", dir / "host" / "b", 2}) {}

    bool folders() {
        for (auto folder : kRootFolders)
            if (files_.make_directory(folder) != dos::error::none)
                return fail("cannot make the folder " + std::string(folder));
        return true;
    }

    // host.ini first, so the settings are saved with what it says.
    bool host_files() {
        if (!write("host\\host.ini", bytes_of(kHostIni))) return false;
        shell::HostSettings settings{dos::Beneath(dir_)};
        if (!settings.save(files_)) return fail("cannot write the host settings");
        return true;
    }

    // Program starts look for dat\<name>.exe; the file only has to be there.
    bool program_files(shell::ProgramTable programs) {
        for (const auto& program : programs) {
            std::string text =
                std::string(program.name) + ": a program of the suite, run by the gtd host.\r\n";
            if (!write("dat\\" + std::string(program.name) + ".exe", bytes_of(text))) return false;
        }
        return true;
    }

    bool window_colours() {
        auto source = read_source(data_dir_ / "colours" / "eva.pal.txt", error_);
        if (!source) return false;
        auto colours = compile_window_colours(*source, error_);
        return colours && write("dat\\eva.pal", *colours) &&
               write_window_elements(files_, data_dir_, error_);
    }

    bool help_texts() {
        auto topics = compile_help_topics(data_dir_ / "help", error_);
        if (!topics) return false;
        std::set<std::string> folders;
        for (const auto& topic : *topics) {
            auto folder = topic.path.substr(0, topic.path.rfind('\\'));
            if (folders.insert(folder).second && files_.make_directory(folder) != dos::error::none)
                return fail("cannot make the folder " + folder);
            if (!write(topic.path, topic.text)) return false;
        }
        return true;
    }

    // The settings files, counters, exchange rates and declaration types, then the settings
    // editor's description files, checked against those settings files.
    bool declaration_data() {
        return write_declaration_data(files_, data_dir_, error_) &&
               write_settings_descriptions(files_, data_dir_, error_) &&
               write_dictionaries(files_, data_dir_, error_) &&  // after dat\oldtyp.dat
               write_payment_table_data(files_, data_dir_, error_) &&
               write_type_descriptions(files_, data_dir_, error_) &&
               write_tariff_data(files_, data_dir_, error_) &&
               // after cnf\number.cnf and the rate base
               write_sample_declarations(files_, data_dir_, error_) &&
               write_law_texts(files_, data_dir_, error_) &&
               write_text_forms(files_, data_dir_, error_) && printed_forms() &&
               write_document_forms(files_, error_) && write_copy_files(files_, error_);
    }

  private:
    // The graphic forms, their fonts and the laser download files, made from a console font of
    // the system.
    bool printed_forms() {
        auto font = read_console_font(console_font_folder(), error_);
        return font && write_graphic_fonts(files_, *font, error_) &&
               write_graphic_pages(files_, data_dir_, error_) &&
               write_laser_downloads(files_, *font, data_dir_, error_);
    }

    bool write(const std::string& dos_path, std::span<const std::uint8_t> bytes) {
        if (files_.write_file(dos_path, bytes) != dos::error::none)
            return fail("cannot write " + dos_path);
        return true;
    }

    bool fail(const std::string& why) {
        if (error_) *error_ = why;
        return false;
    }

    fs::path dir_, data_dir_;
    std::string* error_;
    dos::Files files_;
};

// Puts dir back as build_demo_root found it.
void undo(const fs::path& dir, bool existed) {
    std::error_code ignored;
    if (!existed) {
        fs::remove_all(dir, ignored);
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir, ignored))
        fs::remove_all(entry.path(), ignored);
}

}  // namespace

fs::path default_data_dir() {
    if (const char* data = std::getenv("GTD_DATA"); data && *data) return data;
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = binary.parent_path().parent_path() / GTD_SHARE_DIR;
        if (fs::is_directory(installed, ec)) return installed;
    }
    return GTD_DATA_DIR;
}

bool build_demo_root(const fs::path& dir, const fs::path& data_dir, shell::ProgramTable programs,
                     std::string* error) {
    std::error_code ec;
    bool existed = fs::exists(dir, ec);
    if (existed) {
        if (!fs::is_directory(dir, ec)) {
            if (error) *error = dir.string() + " is not a directory";
            return false;
        }
        if (!fs::is_empty(dir, ec) || ec) {
            if (error) *error = dir.string() + " is not empty";
            return false;
        }
    } else if (!fs::create_directories(dir, ec)) {
        if (error) *error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }

    Builder builder(dir, data_dir, error);
    bool built = builder.folders() && builder.host_files() && builder.program_files(programs) &&
                 builder.window_colours() && builder.help_texts() && builder.declaration_data();
    if (!built) undo(dir, existed);
    return built;
}

}  // namespace gtd::mkroot
