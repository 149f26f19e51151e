/*
 * Runs the declaration list program and turns its answer into declaration numbers. The exchange
 * buffer carries the request out and the selection back, so the order of put, run and get matters.
 * The title travels as an address in the request, not as text.
 */
#include "kit/declaration_choice.hpp"

#include <algorithm>

#include "formats/bytes.hpp"
#include "kit/exit_code.hpp"
#include "kit/program_files.hpp"

namespace gtd::docs {

namespace {

constexpr std::size_t kParagraph = 16;

}  // namespace

std::vector<std::uint16_t> choose_declarations(Host& host, ByteSpan title,
                                               const DirectoryLetters& directory,
                                               std::uint8_t mode) {
    // The title lives in a block of this program's memory for as long as the list runs.
    const auto bytes = title.size() + 1;
    // Rounded up to whole paragraphs: a 20-byte title takes 21 bytes with its closing zero, so 2
    // paragraphs.
    dos::OwnedBlock title_block(host.dos().arena,
                                static_cast<std::uint16_t>((bytes + kParagraph - 1) / kParagraph));
    if (!title_block.made()) return {};
    auto text = title_block.bytes(static_cast<std::uint32_t>(bytes));
    std::fill(std::copy(title.begin(), title.end(), text.begin()), text.end(), 0);
    host.exchange_put(formats::encode_list_request({mode, title_block.at(), directory}));
    if (host.run_program(common::program_file::declaration_list) != common::kExitNormal) return {};

    std::array<std::uint8_t, formats::kSelectionListBytes> selection{};
    host.exchange_get(selection);
    std::vector<std::uint16_t> numbers;
    // Each slot is a 16-bit word at twice its index, and zero marks an empty one.
    for (std::size_t slot = 0; slot < formats::kSelectionSlots; ++slot)
        if (auto number = formats::get_u16(selection, 2 * slot)) numbers.push_back(number);
    return numbers;
}

}  // namespace gtd::docs
