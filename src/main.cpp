// The gtd command: parses the command line, sets up the machine and the host, and runs the
// main menu or one program.
int main() { return 0; }
