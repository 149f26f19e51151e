#pragma once
// The main menu of the host: every job of every program, started with its start mode; the
// jobs of a program with a sub-menu title in a sub-menu of their own.
namespace gtd::shell {

class ShellHost;

// Up, Down, PgUp, PgDn, Home, End move, Enter or a click on the current job starts it (the
// menu comes back when it ends) or opens its sub-menu, F10, Esc or the right button ask
// whether to leave; in a sub-menu they close it and the main menu is current again. The exit
// status: 0. ScriptEnded passes through.
int run_main_menu(ShellHost& host);

}  // namespace gtd::shell
