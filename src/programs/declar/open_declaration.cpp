#include "programs/declar/open_declaration.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "formats/bytes.hpp"
#include "formats/declaration_form.hpp"
#include "formats/list_request.hpp"
#include "formats/load_request.hpp"
#include "kit/declaration_choice.hpp"
#include "kit/exit_code.hpp"
#include "kit/program_files.hpp"
#include "programs/declar/file_store.hpp"
#include "programs/declar/form_entry.hpp"
#include "programs/declar/new_declaration.hpp"

namespace gtd::editor {

namespace {

constexpr std::uint16_t kParagraph = 16;

// The list chooses one declaration of doc.
constexpr auto kDeclarationDirectory = "doc"_cp;
// The loader takes its request from the first of these bytes of the exchange buffer.
constexpr std::size_t kLoadRequestArea = 100;

constexpr std::uint16_t paragraphs_for(std::size_t bytes) {
    return static_cast<std::uint16_t>((bytes + kParagraph - 1) / kParagraph);
}

// Where the loader puts the declaration: the header, the goods item work record and the table
// of goods item segments, one after another in one block.
constexpr std::size_t kHeaderArea = 0;
constexpr std::size_t kWorkItemArea = kHeaderArea + formats::kHeaderSize;
constexpr std::size_t kSegmentTableArea = kWorkItemArea + formats::kGoodsItemSize;
constexpr std::size_t kSegmentTableBytes = formats::kMaxGoodsItems * 2;
constexpr std::size_t kLoadAreaBytes = kSegmentTableArea + kSegmentTableBytes;

// The segments the loader entered, up to the first empty entry; empty when one repeats (the
// hand-over is damaged then).
std::vector<std::uint16_t> handed_segments(dos::Arena& arena, const dos::OwnedBlock& area) {
    std::vector<std::uint16_t> segments;
    for (std::size_t k = 0; k < formats::kMaxGoodsItems; ++k) {
        auto segment = arena.get_u16(area.at(kSegmentTableArea + 2 * k));
        if (segment == 0) break;
        segments.push_back(segment);
    }
    auto sorted = segments;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) segments.clear();
    return segments;
}

// The loader's blocks become the goods item blocks; when one of them is not a block of the
// editor's fit for an item, the editor's own are freed and no item is taken.
void adopt_items(EditorSession& session, const std::vector<std::uint16_t>& segments) {
    auto& arena = session.host.dos().arena;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (session.declaration.items.adopt(segments[k])) continue;
        session.declaration.release_declaration();
        for (std::size_t j = k; j < segments.size(); ++j)
            if (arena.owner(segments[j]) == arena.current_psp() &&
                arena.paragraphs(segments[j]) != 0)
                (void)arena.free(segments[j]);  // its own block: freeing it cannot fail
        return;
    }
}

}  // namespace

std::vector<std::uint16_t> choose_declarations(EditorSession& session, ByteSpan title,
                                               std::uint8_t mode) {
    return docs::choose_declarations(session.host, title, kDeclarationDirectory, mode);
}

std::uint16_t choose_declaration(EditorSession& session, ByteSpan title) {
    const auto numbers = choose_declarations(session, title, formats::kChooseOne);
    return numbers.empty() ? 0 : numbers.front();
}

bool load_declaration(EditorSession& session, std::uint16_t number) {
    Host& host = session.host;
    auto& arena = host.dos().arena;
    session.declaration.release_declaration();
    dos::OwnedBlock area(arena, paragraphs_for(kLoadAreaBytes));
    if (area.made()) {
        // Blanks fail the header's check, so a loader that hands nothing over is noticed.
        auto header = arena.bytes(area.at(kHeaderArea), formats::kHeaderSize);
        std::fill(header.begin(), header.end(), formats::kBlank);
        auto table = arena.bytes(area.at(kSegmentTableArea), kSegmentTableBytes);
        std::fill(table.begin(), table.end(), 0);

        std::array<std::uint8_t, kLoadRequestArea> request{};
        const auto bytes = formats::encode_load_request(
            {area.at(kHeaderArea), area.at(kWorkItemArea), area.at(kSegmentTableArea), number,
             arena.current_psp(), formats::kLayoutNumber});
        std::copy(bytes.begin(), bytes.end(), request.begin());
        host.exchange_put(request);
        host.run_program(common::program_file::declaration_loader);

        header = arena.bytes(area.at(kHeaderArea), formats::kHeaderSize);
        std::copy(header.begin(), header.end(), session.declaration.header.begin());
        adopt_items(session, handed_segments(arena, area));
    }
    if (!check_loaded_declaration(session)) {
        session.declaration.release_declaration();
        return false;
    }
    session.declaration.file_number = number;
    session.declaration.new_document = false;
    return true;
}

bool load_chosen_declaration(EditorSession& session, ByteSpan title) {
    const auto number = choose_declaration(session, title);
    return number != 0 && load_declaration(session, number);
}

int open_declaration_job(EditorSession& session) {
    const auto number = choose_declaration(session, kOpenDeclarationTitle);
    if (number == 0 || !claim_declaration(session, number)) return common::kExitNormal;
    if (!load_declaration(session, number)) {
        end_editing_job(session);
        return common::kExitNormal;
    }
    return open_form(session);
}

}  // namespace gtd::editor
