#include "programs/dolist/dolist.hpp"

#include "kit/exit_code.hpp"
#include "kit/host_check.hpp"
#include "kit/program_files.hpp"
#include "programs/dolist/keys.hpp"
#include "programs/dolist/rows.hpp"
#include "programs/dolist/session.hpp"

namespace gtd::docs {

namespace {

constexpr auto kNoDocuments = " На диске нет ни одного документа "_cp;

// Every end hands a selection list back; after a fatal error it is all zero, so the caller
// takes it as nothing chosen.
int end_fatally(Host& host) {
    hand_back(host, SelectionList{});
    return common::kExitFatal;
}

int browse(ListSession& s) {
    Host& host = s.host;
    set_list_key_labels(host);
    open_list_window(host, s.window, s.count(), s.request.title);
    const ListEnd end = run_list(s);
    if (end == ListEnd::fatal) return end_fatally(host);

    s.directory.free(host);
    host.restore_key_labels();
    host.close_window();
    if (end == ListEnd::cancelled)
        s.selection.clear();
    else if (s.selection.empty())
        s.selection.put_first(s.number(s.current));
    hand_back(host, s.selection);
    return common::kExitNormal;
}

}  // namespace

int dolist_main(Host& host) {
    if (common::check_host(host, common::program_file::declaration_list.name()) !=
        common::kExitNormal)
        return end_fatally(host);
    ListRequest request = read_list_request(host);
    auto directory = DeclarationDirectory::scan(host, request.directory);
    if (!directory) return end_fatally(host);
    if (directory->count() == 0) {
        directory->free(host);
        host.message(kNoDocuments);
        hand_back(host, SelectionList{});
        return common::kExitNormal;
    }
    ListSession session(host, std::move(request), std::move(*directory));
    return browse(session);
}

}  // namespace gtd::docs
