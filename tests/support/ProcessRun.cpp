/*
 * Runs shell commands through a pipe, collecting output and exit code, and repeats game runs whose
 * fight was lost.
 */
#include "support/ProcessRun.hpp"

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace ember::test {

ProcessRun RunCommand(const std::string& cmd) {
    ProcessRun r;
    FILE* pipe = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    // Reading to the end first keeps the child from blocking on a full pipe; pclose then waits for
    // its status.
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

ProcessRun RunGame(const std::string& args) {
    return RunCommand(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                      EMBER_GAME_BINARY + " " + args);
}

ProcessRun RunUntilWon(const std::function<ProcessRun(int attempt)>& run, int attempts) {
    ProcessRun r;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        r = run(attempt);
        const bool lost =
            r.output.find(std::string(": ") + kLostFightLine + "\n") != std::string::npos;
        // Any failure other than a lost fight ends the loop at once, so real errors are not
        // retried away.
        if (r.exitCode == 0 || !lost) break;
    }
    return r;
}

}  // namespace ember::test
