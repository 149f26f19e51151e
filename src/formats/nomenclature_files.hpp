#pragma once
// The three nomenclature files held open for a whole run of code selection or the browser:
// records (dat\code.esd, scrambled), descriptions (code.esm, scrambled) and child lists
// (code.esi, plain). Every offset, count and length read from them is checked against the
// files, so a damaged file gives a failure result, never a read outside a buffer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/nomenclature_record.hpp"
#include "platform/dos/file.hpp"
#include "platform/dos/files.hpp"

namespace gtd::formats {

struct NomenclaturePaths {
    std::string records, texts, lists;
};

// A list of the list file: where it stands, its header, the record numbers of its entries.
struct NomenclatureList {
    std::uint32_t offset = 0;
    std::uint32_t parent_offset = 0;
    std::vector<std::uint32_t> records;
};

enum class ListResult : std::uint8_t {
    ok,
    damaged,       // cut short, no end mark in its block, or past the end of the file
    too_many,      // more children than one block holds
    write_failed,  // the list could not be appended (the list in memory is still good)
};

// The description lines of a record, each at most 66 characters, without CR LF.
using DescriptionLines = std::vector<std::vector<std::uint8_t>>;

class NomenclatureFiles {
  public:
    explicit NomenclatureFiles(dos::Files& files) : files_(files) {}
    ~NomenclatureFiles();
    NomenclatureFiles(const NomenclatureFiles&) = delete;
    NomenclatureFiles& operator=(const NomenclatureFiles&) = delete;

    enum class Opened : std::uint8_t { ok, no_list_file, list_unreadable, failed };
    // Opens the records and texts for reading and writing (failed when either does not
    // open) and the list file: no_list_file when it is missing, list_unreadable when it is
    // there but does not open (it must not be rebuilt then).
    Opened open(const NomenclaturePaths& paths);
    // Creates the missing list file with the root list: header 0 and every section record in
    // file order, read to the end of the nomenclature file.
    ListResult create_root_list();

    // Whole records in the nomenclature file.
    std::uint32_t record_count() const { return record_count_; }
    // Record n (from 1), descrambled; nullopt outside the file.
    std::optional<NomenclatureRecord> read_record(std::uint32_t n);
    bool write_record(std::uint32_t n, const NomenclatureRecord& record);

    // The record's description lines from one block at its text offset: at most its line
    // count, as many as the block holds (a line cut by the block's end counts).
    DescriptionLines description(const NomenclatureRecord& record);
    // The stored (scrambled) bytes the search compares: `block` bytes from the text offset,
    // ended after the record's line count of CR LF lines. Valid until the next read of texts.
    std::span<const std::uint8_t> stored_search_text(
        const NomenclatureRecord& record, std::size_t block = nomenclature::kSearchBlockSize);

    // The list at an offset of the list file.
    ListResult read_list(std::uint32_t offset, NomenclatureList& list);
    // The children of record n: its stored list, or one built now by reading the nomenclature
    // file to its end and appended with `current_list` as its header, the record then noting
    // its offset.
    ListResult child_list(std::uint32_t n, std::uint32_t current_list, NomenclatureList& list);
    // Whether record n's list has still to be built (its offset is four spaces).
    bool list_unbuilt(std::uint32_t n);

    // Sequential reading of all records for scans (child lists, the text search).
    class Scanner {
      public:
        explicit Scanner(NomenclatureFiles& files) : files_(files) {}
        // The next record, numbered from 1; nullopt at the end of the file.
        std::optional<NomenclatureRecord> next();
        std::uint32_t number() const { return number_; }
        std::uint64_t bytes_read() const {
            return std::uint64_t{number_} * kNomenclatureRecordSize;
        }

      private:
        NomenclatureFiles& files_;
        std::vector<std::uint8_t> chunk_;
        std::size_t chunk_pos_ = 0;
        std::uint32_t number_ = 0;
    };
    std::uint64_t records_size() const {
        return std::uint64_t{record_count_} * kNomenclatureRecordSize;
    }

  private:
    std::vector<std::uint8_t> read_at(std::uint16_t handle, std::uint32_t offset, std::size_t size);
    // The same into a buffer kept between reads (its size becomes the bytes read).
    void read_into(std::uint16_t handle, std::uint32_t offset, std::size_t size,
                   std::vector<std::uint8_t>& bytes);
    // Up to `size` stored (scrambled) bytes of the text file from `offset`, through a window
    // read ahead in large blocks: scans read descriptions in file order.
    std::span<const std::uint8_t> stored_text(std::uint32_t offset, std::size_t size);
    void close_all();
    dos::Files& files_;
    dos::File records_, texts_, lists_;
    std::string list_path_;
    std::uint32_t record_count_ = 0;
    std::vector<std::uint8_t> text_window_;
    std::uint32_t text_window_offset_ = 0;
};

}  // namespace gtd::formats
