#include "programs/declar/start_modes.hpp"

#include "kit/exit_code.hpp"
#include "programs/declar/copy_declaration.hpp"
#include "programs/declar/declaration_check_window.hpp"
#include "programs/declar/electronic_copy_job.hpp"
#include "programs/declar/form_entry.hpp"
#include "programs/declar/list_printing.hpp"
#include "programs/declar/new_declaration.hpp"
#include "programs/declar/open_declaration.hpp"
#include "programs/declar/payment_order_jobs.hpp"
#include "programs/declar/recovery.hpp"
#include "programs/declar/type_change.hpp"

namespace gtd::editor {

namespace {

using Job = int (*)(EditorSession&);

// The payment order jobs need nothing of the editor but the host.
template <int (*job)(Host&)>
int order_job(EditorSession& session) {
    return job(session.host);
}

struct StartMode {
    std::uint16_t mode;
    Job job;
    bool opens_form;  // an interrupted edit is offered first
};

constexpr StartMode kStartModes[] = {
    {0, open_declaration_job, false},                  // open a stored declaration
    {1, new_declaration_job, true},                    // create a new declaration
    {3, copy_declaration_job, false},                  // copy a stored declaration
    {4, check_declaration_job, false},                 // check a stored declaration
    {5, type_change_job, false},                       // change the type of a stored declaration
    {6, electronic_copy_job, false},                   // electronic copies to diskette
    {9, list_printing_job, false},                     // print declarations in the background
    {10, order_job<output::new_order_job>, false},     // create a payment order
    {11, order_job<output::edit_order_job>, false},    // edit a payment order
    {12, order_job<output::delete_order_job>, false},  // delete a payment order
    {13, order_job<output::print_order_job>, false},   // print a payment order
};

}  // namespace

int run_start_mode(EditorSession& session, std::uint16_t mode) {
    for (const auto& m : kStartModes) {
        if (m.mode != mode) continue;
        if (m.opens_form) {
            switch (offer_recovery(session)) {
                case Recovery::restored:
                    return open_form(session);
                case Recovery::postponed:
                    return common::kExitNormal;
                case Recovery::none:
                case Recovery::discarded:
                    break;
            }
        }
        return m.job(session);
    }
    return common::kExitNormal;
}

}  // namespace gtd::editor
