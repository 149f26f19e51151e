#pragma once
// One run of the declaration list: the request, the listed declarations and their fields, the
// marks, the window, and which entries the table shows (entries are numbered from 1).
#include <cstdint>

#include "hostapi/host.hpp"
#include "programs/dolist/directory.hpp"
#include "programs/dolist/fields.hpp"
#include "programs/dolist/request.hpp"
#include "programs/dolist/window.hpp"

namespace gtd::docs {

struct ListSession {
    ListSession(Host& h, ListRequest r, DeclarationDirectory d)
        : host(h),
          request(std::move(r)),
          directory(std::move(d)),
          fields(h.dos().files, request.directory, directory.count()),
          window(list_window(directory.count())) {}

    Host& host;
    ListRequest request;
    DeclarationDirectory directory;
    DeclarationFieldCache fields;
    SelectionList selection;
    ListWindow window;
    std::uint16_t first = 1;    // entry in the top table row
    std::uint16_t current = 1;  // entry under the cursor

    std::uint16_t count() const { return directory.count(); }
    std::uint16_t number(std::uint16_t entry) const { return directory.number(entry); }
    bool marked(std::uint16_t entry) const { return selection.contains(number(entry)); }
    // The entry's fields, read on first use (its directory entry gets its date and time then);
    // nullptr when its files cannot be read.
    const DeclarationFields* fields_of(std::uint16_t entry) {
        directory.fetch_stamp(host, entry);
        return fields.fields(entry - 1u, number(entry));
    }
};

}  // namespace gtd::docs
