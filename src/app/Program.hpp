#pragma once

namespace ember::app {

// Parses the command line, picks the window or headless backend and runs the loop.
// Returns the process exit code.
int RunProgram(int argc, char** argv);

}  // namespace ember::app
