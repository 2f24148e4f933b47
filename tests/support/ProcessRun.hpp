#pragma once

#include <string>

namespace ember::test {

struct ProcessRun {
    int exitCode = -1;   // -1 when the command did not start or did not exit by itself
    std::string output;  // stdout and stderr together
};

// Runs a shell command to its end.
ProcessRun RunCommand(const std::string& cmd);

// Runs the game's binary with the dummy video and audio drivers and these flags.
ProcessRun RunGame(const std::string& args);

}  // namespace ember::test
