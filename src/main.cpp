// The gtd command.
#include "app/gtd_command.hpp"

int main(int argc, char** argv) {
    return gtd::run_gtd_command(argc, argv);
}
