#include "programs/declar/payment_order_jobs.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "documents/document_counters.hpp"
#include "documents/document_texts.hpp"
#include "documents/stored_document_chooser.hpp"
#include "formats/declaration_file.hpp"
#include "formats/document_store.hpp"
#include "formats/scramble.hpp"
#include "formats/settings_file.hpp"
#include "kit/exit_code.hpp"
#include "programs/declar/copies_window.hpp"
#include "programs/declar/payment_order_editor.hpp"
#include "programs/declar/payment_order_print.hpp"

namespace gtd::output {

namespace {

constexpr auto kNoOrder = " На диске нет ни одного документа "_cp;
constexpr auto kChooserHeader =
    "Номер│    Д а т а     │    С у м м а     │    К  р  е  д  и  т  о  р"_cp;
constexpr auto kChooserHelp = "plachose    "_cp;
constexpr std::uint8_t kBar = "│"_cp[0];
constexpr std::size_t kRecipientShown = 30;
// Number, date, amount and recipient, with a bar between each two.
constexpr std::size_t kChooserLine =
    kOrder.number.width + kOrder.date_in_words.width + kOrder.amount.width + kRecipientShown + 3;
// Entries of cnf\dekl.cnf and what an order takes of them.
constexpr std::size_t kPayerEntry = 1, kPayerCodeEntry = 5, kAccountEntry = 6, kBankEntry = 8;
constexpr std::size_t kFromFifth = 4;

void append_field(std::vector<std::uint8_t>& line, const OrderRecord& order, OrderField f,
                  std::size_t width) {
    auto bytes = formats::field_bytes(order, f);
    line.insert(line.end(), bytes.begin(), bytes.begin() + std::min(width, bytes.size()));
}

std::vector<std::uint8_t> chooser_line(Host& host, std::uint16_t number) {
    std::vector<std::uint8_t> line;
    auto order = load_order(host.dos().files, number);
    if (!order) return line;
    append_field(line, *order, kOrder.number, kOrder.number.width);
    line.push_back(kBar);
    append_field(line, *order, kOrder.date_in_words, kOrder.date_in_words.width);
    line.push_back(kBar);
    append_field(line, *order, kOrder.amount, kOrder.amount.width);
    line.push_back(kBar);
    append_field(line, *order, kOrder.recipient, kRecipientShown);
    return line;
}

// The chosen order with the number of its file.
std::optional<std::pair<std::uint16_t, OrderRecord>> chosen_order(Host& host) {
    auto number = choose_order(host);
    if (!number) return std::nullopt;
    auto order = load_order(host.dos().files, *number);
    if (!order) {
        host.message(text::read_error);
        return std::nullopt;
    }
    return std::pair{*number, *order};
}

}  // namespace

std::optional<std::uint16_t> choose_order(Host& host) {
    return choose_stored_document(
        host, StoredDocuments{kOrderExtension,
                              kNoOrder,
                              {},
                              kChooserHeader,
                              kChooserLine,
                              kChooserHelp,
                              [&](std::uint16_t n) { return chooser_line(host, n); }});
}

void put_payer_defaults(Host& host, OrderRecord& order) {
    auto stored = formats::read_file_start(host.dos().files, text::declarant_settings_path,
                                           formats::kSettingsFileMax);
    if (!stored.ok()) return;
    const auto plain = formats::descrambled(stored.value);
    if (auto v = formats::settings_value(plain, kPayerEntry, kOrder.payer.width))
        formats::put_field(order, kOrder.payer, *v);
    if (auto v = formats::settings_value(plain, kPayerCodeEntry, kOrder.payer_code.width))
        formats::put_field(order, kOrder.payer_code, *v);
    if (auto v = formats::settings_value(plain, kAccountEntry,
                                         kFromFifth + kOrder.payer_account.width)) {
        auto account = v->subspan(kFromFifth);
        formats::put_field(
            order, kOrder.payer_account,
            account.first(static_cast<std::size_t>(
                std::find(account.begin(), account.end(), std::uint8_t{' '}) - account.begin())));
    }
    if (auto v =
            formats::settings_value(plain, kBankEntry, kFromFifth + kOrder.payer_bank_code.width))
        formats::put_field(order, kOrder.payer_bank_code, v->subspan(kFromFifth));
}

int new_order_job(Host& host) {
    auto number = take_order_number(host);
    if (!number.ok()) {
        host.message(text::counter_error);
        return common::kExitNormal;
    }
    OrderRecord order = new_order(number.value, host.dos().clock().date());
    put_payer_defaults(host, order);
    edit_order(host, order, number.value);
    return common::kExitNormal;
}

int edit_order_job(Host& host) {
    if (auto chosen = chosen_order(host)) edit_order(host, chosen->second, chosen->first);
    return common::kExitNormal;
}

int delete_order_job(Host& host) {
    auto number = choose_order(host);
    if (!number) return common::kExitNormal;
    if (host.ask_yes_no(text::delete_question) == answer::yes &&
        host.dos().files.remove(document_path(*number, kOrderExtension)) != dos::error::none)
        host.message(text::write_error);
    return common::kExitNormal;
}

int print_order_job(Host& host) {
    if (auto chosen = chosen_order(host)) print_order(host, chosen->second, ask_copies(host));
    return common::kExitNormal;
}

}  // namespace gtd::output
