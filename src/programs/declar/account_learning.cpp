/*
 * Adds the accounts typed in box B to the accounts dictionary. learn_box_b_accounts turns each
 * filled line into a full dictionary record with account_of, checks that the dictionary has the
 * expected shape, and appends the records it does not find there. The comparison covers the whole
 * record, so the same account with another kind or second text counts as new.
 */
#include "programs/declar/account_learning.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "formats/dictionary_file.hpp"

namespace gtd::editor {

namespace {

using formats::box_b_line;
using AccountData = std::vector<std::uint8_t>;  // the L data characters, without the status

constexpr int kBoxBLines = 4;
constexpr std::size_t kKindCharacters = 4;  // kind and mark of the line

bool fits_accounts(const formats::DictionaryHeader& header) {
    // The field count is tested before the loop reads three fields. The record length must be 12 +
    // 35 + 55 = 102.
    if (header.record_length != kAccountRecordLength || header.fields.size() < 3) return false;
    for (std::size_t i = 0; i < kAccountFieldWidths.size(); ++i)
        if (header.fields[i].width != kAccountFieldWidths[i]) return false;
    return true;
}

// The dictionary data a box B line stands for, when its account or second text is filled.
std::optional<AccountData> account_of(const formats::HeaderRecord& header, int k) {
    const auto line = box_b_line(k);
    if (formats::field_is_blank(header, line.account) &&
        formats::field_is_blank(header, line.second_line))
        return std::nullopt;
    // Starting from blanks leaves characters 4 to 11 blank after the four of the kind; the account
    // then goes to 12 and the second text to 47.
    AccountData data(kAccountRecordLength, formats::kBlank);
    const auto kind = formats::field_bytes(header, formats::kHeader.box_b.line(k));
    std::copy_n(kind.begin(), kKindCharacters, data.begin());
    auto at = data.begin() + kAccountFieldWidths[0];
    for (auto part : {line.account, line.second_line}) {
        const auto text = formats::field_bytes(header, part);
        at = std::copy(text.begin(), text.end(), at);
    }
    return data;
}

}  // namespace

std::size_t learn_box_b_accounts(dos::Files& files, const formats::HeaderRecord& header) {
    std::vector<AccountData> typed;
    for (int k = 1; k <= kBoxBLines; ++k)
        if (auto data = account_of(header, k)) typed.push_back(std::move(*data));
    if (typed.empty()) return 0;
    auto opened = formats::DictionaryFile::open(files, kAccountsPath);
    formats::DictionaryFile& accounts = opened.value;
    if (!opened.ok() || !fits_accounts(accounts.header())) return 0;
    const auto records = accounts.live_records();
    if (!records) return 0;
    std::set<AccountData> known;
    // The first byte is the status, which account_of does not build, so it stays out of the
    // comparison.
    for (const auto& r : *records) known.emplace(r.bytes.begin() + 1, r.bytes.end());
    std::size_t learnt = 0;
    for (const auto& data : typed) {
        // insert also records the new data, so two equal lines in one declaration are appended
        // once.
        if (!known.insert(data).second) continue;
        if (!accounts.append(data).ok()) break;
        ++learnt;
    }
    return learnt;
}

}  // namespace gtd::editor
