/*
 * Hands the browser's current record to the rate card or to the notes program; the record is put
 * into the exchange buffer before either starts.
 */
#include "tariff_tree/record_programs.hpp"

#include "formats/goods_code.hpp"
#include "kit/program_files.hpp"

namespace gtd::tariff {

void show_rate_card(Host& host, TreeBrowser& browser) {
    // An empty list or a code with fewer digits leaves the key without effect.
    if (auto record = browser.current_record();
        record &&
        formats::code_digit_count(formats::record_code(*record)) == formats::kCodeDigits) {
        host.exchange_put(*record);
        host.rate_card();
    }
}

void show_notes(Host& host, TreeBrowser& browser) {
    if (auto record = browser.current_record()) {
        host.exchange_put(*record);
        host.run_program(common::program_file::notes_viewer);
    }
}

}  // namespace gtd::tariff
