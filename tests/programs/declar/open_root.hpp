#pragma once
// A root for the jobs that start from a stored declaration: the editor's layout dat\039.dat,
// the real loader behind host function 33h and a scripted declaration list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "declaration_loader/declaration_loader.hpp"
#include "editor_fixture.hpp"
#include "formats/bytes.hpp"
#include "formats/declaration_goods_item.hpp"
#include "formats/declaration_header.hpp"
#include "formats/type_description.hpp"
#include "mkroot/type_description_data.hpp"

namespace gtd::test {

// What the scripted list saw of its request.
struct ListSeen {
    int starts = 0;
    std::uint8_t mode = 0xFF;
    Bytes title, directory;
};

// A root with the editor's layout dat\039.dat, the real loader and a list that chooses `chosen`.
class OpenRoot : public EditorRoot {
  public:
    explicit OpenRoot(std::uint16_t chosen, int list_exit = 0) {
        auto layout = mkroot::load_type_description(std::filesystem::path(GTD_SOURCE_DIR) / "data",
                                                    mkroot::kEditorLayoutSource);
        EXPECT_TRUE(layout.ok()) << layout.error.text();
        host.temp_root().write("dat\\039.dat", formats::encode_type_description(39, layout.value));
        host.register_program("dat\\_docld.exe", docs::load_requested_declaration);
        host.register_program("dat\\_dolist.exe", [this, chosen, list_exit](Host& h) {
            std::array<std::uint8_t, 8> request{};
            h.exchange_get(request);
            ++seen.starts;
            seen.mode = request[0];
            const dos::FarPtr title{formats::get_u16(request, 3), formats::get_u16(request, 1)};
            for (auto at = title; h.dos().arena.get_u8(at) != 0; ++at.off)
                seen.title.push_back(h.dos().arena.get_u8(at));
            seen.directory.assign(request.begin() + 5, request.end());
            std::array<std::uint8_t, 256> selection{};
            formats::put_u16(selection, 0, chosen);
            h.exchange_put(selection);
            return list_exit;
        });
    }

    // Declaration `number` on disk as the editor writes it, with n goods items.
    formats::Declaration store(std::uint16_t number, std::size_t items) {
        auto d = sealed_declaration(items);
        d.header[formats::kHeader.layout_number.offset] = 39;
        for (std::size_t k = 0; k < items; ++k)
            formats::put_field(d.items[k], formats::kGoodsItem.box33_code,
                               cp("84.71.20.90" + std::to_string(k)));
        formats::seal_records(d.header, d.items);
        EXPECT_EQ(formats::store_declaration(files(), number, d.header, d.items), dos::error::none);
        return d;
    }

    ListSeen seen;
};

}  // namespace gtd::test
