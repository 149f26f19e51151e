#pragma once
// The main menu of the host: every job of every program, started with its start mode.
namespace gtd::shell {

class ShellHost;

// Up, Down, PgUp, PgDn, Home, End move, Enter or a click on the current job starts it (the
// menu comes back when it ends), F10, Esc or the right button ask whether to leave. The
// exit status: 0. ScriptEnded passes through.
int run_main_menu(ShellHost& host);

}  // namespace gtd::shell
