#pragma once
// The payment table of a new installation root, dat\graf.dat: an index entry for every
// declaration type of dat\oldtyp.dat with its duty, excise and VAT values (data/dat/graf.txt)
// and its class, and behind the index each type's field marks for the three form screens.
#include <filesystem>
#include <string>

#include "formats/payment_table.hpp"
#include "mkroot/diagnostic.hpp"
#include "platform/dos/files.hpp"

namespace gtd::mkroot {

// The (state, mark) of every field of the three screens for a type with these payment values
// and class: what the operator fills is editable, what the program fills is computed, and the
// payment lines a type never charges and the transit boxes of other types are not used.
formats::FieldStateArea type_field_marks(const formats::PaymentEntry& type);

// Writes dat\graf.dat into the root that `files` serves; dat\oldtyp.dat must be there already.
// Refused when the source is missing or malformed, does not list exactly the types of
// dat\oldtyp.dat, or the file cannot be written.
[[nodiscard]] Built<> write_payment_table_data(dos::Files& files,
                                               const std::filesystem::path& data_dir);

}  // namespace gtd::mkroot
