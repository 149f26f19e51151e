#pragma once
// The gtd command: parses the command line, sets up the machine and the host, and runs the
// main menu or one program; what main() does.

namespace gtd {

// The exit status of the command: 0, 1 when something failed, 2 for a bad command line.
int run_gtd_command(int argc, char** argv);

}  // namespace gtd
