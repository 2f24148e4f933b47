#pragma once

#include <functional>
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

// The demo bot can lose any fight, whatever the seed. A journey through a won fight has this
// line right after the knockout; a script that fails there lost its fight, not a check.
inline constexpr const char* kLostFightLine = "expect hidden LoseBox";
// The script lines that wait out a fight the bot plays and check that it was won.
inline constexpr const char* kFightWonLines =
    "wait-until visible KoBanner 180\n"
    "wait 1\n"
    "expect hidden LoseBox\n"
    "wait-until visible WinBox 5\n";
// Runs a journey (attempt 1, 2, ...: a seed, say) until a run does not lose its fight, at
// most `attempts` times; returns that run, or the last lost one. `run` starts each attempt
// from the same saved progress.
ProcessRun RunUntilWon(const std::function<ProcessRun(int attempt)>& run, int attempts);

}  // namespace ember::test
