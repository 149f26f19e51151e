/*
 * Prints a declaration through the graphic or the text form printer, as the setup says, and tells
 * the operator when that fails. It also reads the declaration number out of the header's text.
 */
#include "printing/declaration_print.hpp"

#include "formats/declaration_header.hpp"
#include "printing/graphic_print.hpp"
#include "printing/text_form_print.hpp"

namespace gtd::output {

namespace {
constexpr auto kNoForms = " Нет бланков печати в каталоге dat "_cp;
}

std::uint16_t declaration_number(const formats::HeaderRecord& header) {
    const auto& field = formats::kHeader.declaration_number;
    unsigned value = 0;
    for (std::size_t i = 0; i < field.width; ++i) {
        const std::uint8_t c = header[field.offset + i];
        // Reading ends at the first non-digit, so "123  " gives 123 and a blank field gives 0.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return static_cast<std::uint16_t>(value);
}

bool print_declaration(Host& host, const PrinterSetup& setup, const SheetSelection& selection,
                       const DeclarationSheets& declaration, PrintOptions options) {
    const Printed printed = setup.graphic ? print_graphic_forms(host, setup, selection, declaration,
                                                                options.list_printing)
                                          : print_text_forms(host, setup, selection, declaration);
    if (printed == Printed::spooled) return true;
    // A result that is neither spooled nor refused is reported as missing forms.
    host.message(printed == Printed::refused ? bytes_of(common::kDiskWriteError)
                                             : bytes_of(kNoForms));
    return false;
}

}  // namespace gtd::output
