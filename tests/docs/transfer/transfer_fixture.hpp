#pragma once
// The export's and the import's tests: a scripted host with the editor's layout dat\039.dat,
// a declaration list that hands back prepared numbers, drive A as a folder of the root, and
// declarations whose fields are set by field id.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/program_files.hpp"
#include "formats/bytes.hpp"
#include "formats/crc32.hpp"
#include "formats/declaration_file.hpp"
#include "formats/list_request.hpp"
#include "formats/scramble.hpp"
#include "formats/type_description.hpp"
#include "mkroot/type_description_data.hpp"
#include "support/fake_host.hpp"

namespace gtd::test::transfer {

using Fields = std::map<std::uint16_t, std::string>;  // field id -> UTF-8 text

class TransferTest : public testing::Test {
  protected:
    TransferTest() {
        std::string error;
        auto layout = mkroot::load_type_description(std::filesystem::path(GTD_SOURCE_DIR) / "data",
                                                    mkroot::kEditorLayoutSource, &error);
        EXPECT_TRUE(layout) << error;
        host.temp_root().write("dat\\039.dat", formats::encode_type_description(39, *layout));
        type = formats::TypeDescription::decode(host.temp_root().read("dat\\039.dat"));
        std::filesystem::create_directories(host.temp_root().at("host/a"));
    }

    // The list hands back these numbers in its first slots.
    void list_returns(std::vector<std::uint16_t> numbers) {
        host.register_program(common::program_file::declaration_list, [numbers](Host& h) {
            std::array<std::uint8_t, formats::kSelectionListBytes> selection{};
            for (std::size_t k = 0; k < numbers.size(); ++k)
                formats::put_u16(selection, 2 * k, numbers[k]);
            h.exchange_put(selection);
            return 0;
        });
    }

    // A plain header record of layout 39 with the given fields (the rest blank).
    std::vector<std::uint8_t> header_with(const Fields& fields) const {
        std::vector<std::uint8_t> h(type->header_length(), ' ');
        h[1] = 39;
        put(h, formats::TypeRecord::header, fields);
        return h;
    }
    std::vector<std::uint8_t> item_with(const Fields& fields) const {
        std::vector<std::uint8_t> g(type->goods_item_length(), ' ');
        put(g, formats::TypeRecord::goods_item, fields);
        return g;
    }
    void put(std::vector<std::uint8_t>& record, formats::TypeRecord kind,
             const Fields& fields) const {
        for (const auto& [id, text] : fields) {
            auto f = type->find(kind, id);
            ASSERT_TRUE(f) << id;
            auto bytes = cp866::encode(text);
            auto out = formats::type_field_bytes(std::span<std::uint8_t>(record), *f);
            std::fill(out.begin(), out.end(), ' ');
            std::copy_n(bytes.begin(), std::min(bytes.size(), out.size()), out.begin());
        }
    }

    // doc\NNNNN.imd of these records, each sealed and scrambled; the file bytes.
    Bytes store(std::uint16_t number, std::vector<std::uint8_t> header,
                std::vector<std::vector<std::uint8_t>> items) {
        Bytes file;
        for (auto* r : [&] {
                 std::vector<std::vector<std::uint8_t>*> all{&header};
                 for (auto& i : items) all.push_back(&i);
                 return all;
             }()) {
            formats::store_record_crc(*r);
            file.insert(file.end(), r->begin(), r->end());
        }
        formats::scramble(file);
        host.temp_root().write(formats::declaration_path(number), file);
        return file;
    }

    Bytes on_a(std::string_view name) {
        return host.temp_root().read("host/a/" + std::string(name));
    }
    bool exists_on_a(std::string_view name) {
        return host.temp_root().exists("host/a/" + std::string(name));
    }

    FakeHost host;
    std::optional<formats::TypeDescription> type;
};

}  // namespace gtd::test::transfer
