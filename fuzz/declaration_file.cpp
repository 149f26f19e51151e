// Declaration files as read from the root: any bytes in doc\00001.imd read through the DOS file
// API either are refused or decode into records that encode back to the same bytes, go into the
// editor's model and come out of it unchanged; the safety copy beside them is read the same way.
#include <algorithm>
#include <cstdint>

#include "formats/declaration_file.hpp"
#include "formats/declaration_model.hpp"
#include "formats/declaration_safety_copy.hpp"
#include "platform/dos/arena.hpp"
#include "scratch_root.hpp"

using namespace gtd::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto files = scratch::files();
    scratch::put_file("doc", "00001.imd", {data, size});
    scratch::put("avtosave.dat", {data, size});
    if (const auto copy = read_safety_copy(files)) {
        const auto& d = copy->declaration;
        if (d.items.empty() || d.items.size() > kMaxGoodsItems) __builtin_trap();
        if (copy->current_item < 1 || copy->current_item > d.items.size()) __builtin_trap();
    }
    const auto read = read_declaration(files, 1);
    if (!read.ok()) return 0;
    const Declaration* d = &read.value;
    if (d->items.empty() || d->items.size() > kMaxGoodsItems) __builtin_trap();
    (void)records_sealed(d->header, d->items);
    const auto again = encode_declaration(d->header, d->items);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();

    gtd::dos::Arena arena;
    DeclarationModel model(arena);
    const auto last = static_cast<std::uint16_t>(d->items.size());
    if (!model.take_declaration(*d, last)) return 0;
    model.make_current(1);
    const auto items = model.all_items();
    if (items != d->items) __builtin_trap();
    return 0;
}
