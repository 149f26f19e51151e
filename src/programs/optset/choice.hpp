#pragma once
// F2 of the settings-file editor: an entry whose link in the description file is a choice
// is filled from a record of the link's dictionary chosen by the operator, and with it every
// dependent entry of the same dictionary, each from the record's field its link names.
#include <cstddef>

#include "formats/dictionary_description.hpp"
#include "hostapi/host.hpp"
#include "programs/optset/settings.hpp"

namespace gtd::tools::optset {

// true when a record was chosen and the values changed. An entry without a choice link gets
// the message " НЕТ ПОДСКАЗКИ "; a dictionary that does not open offers nothing.
bool choose_value(Host& host, const formats::DictionaryDescription& description,
                  SettingsText& settings, std::size_t entry);

}  // namespace gtd::tools::optset
