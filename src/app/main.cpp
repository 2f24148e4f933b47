/*
 * Hands the command line to RunProgram and exits with its result.
 */
#include "app/Program.hpp"

int main(int argc, char** argv) {
    return ember::app::RunProgram(argc, argv);
}
