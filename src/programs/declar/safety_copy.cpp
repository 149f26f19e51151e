#include "programs/declar/safety_copy.hpp"

#include "formats/declaration_safety_copy.hpp"

namespace gtd::editor {

namespace {

std::uint16_t tick_now(EditorSession& session) {
    return static_cast<std::uint16_t>(session.host.dos().clock().ticks());
}

}  // namespace

void start_safety_clock(EditorSession& session) {
    session.safety_copy_ticks = tick_now(session);
}

bool keep_safety_copy(EditorSession& session, bool field_marks_changed) {
    if (field_marks_changed || session.declaration.current_item == 0 || session.view_only)
        return false;
    const std::uint16_t now = tick_now(session);
    // The low 16 bits wrap every hour; their difference still counts the ticks between.
    if (static_cast<std::uint16_t>(now - session.safety_copy_ticks) < kSafetyCopyTicks)
        return false;
    session.safety_copy_ticks = now;
    return write_safety_copy(session) == dos::error::none;
}

dos::Error write_safety_copy(EditorSession& session) {
    auto items = session.declaration.all_items();
    auto bytes = formats::encode_safety_copy(session.declaration.file_number,
                                             session.declaration.current_item,
                                             session.declaration.header, items);
    return session.host.dos().files.replace_file(formats::kSafetyCopyPath, bytes);
}

}  // namespace gtd::editor
