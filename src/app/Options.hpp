#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ember::app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::uint64_t seed = 1;
    bool seedFromClock = false;  // a demo without --seed: printed so the fight can be replayed
    std::filesystem::path saveJournal;   // appends what each save writes, for crash tests
    std::filesystem::path storePath;     // empty: the default under $XDG_DATA_HOME
    std::filesystem::path settingsPath;  // empty: the settings file among the game's data
    std::string scene;                   // empty: the game's first scene
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::filesystem::path screenshot;   // with frames: write that frame as a PNG and exit
    std::filesystem::path inputScript;  // headless: keys pressed and released by frame
    std::filesystem::path script;       // scripted play by control name; ends the run
    long long monkey = 0;               // events of seeded random play; ends the run
    double headlessFrameTime = 1.0 / 60.0;
    std::string logLevel = "warn";  // a normal run is quiet; debug shows the game's own lines
    std::string rateUrl;            // the rate popup's page; empty: the settings file's

    // A quick fight straight from the command line.
    bool fight = false;
    int mode = 2;
    int hero = 2;
    int enemy = 1;
    bool autoplay = false;
    bool demo = false;  // a computer-vs-computer fight (what scripts/play runs headless)

    // A batch of headless fights over every hero-enemy pair.
    long long fights = 0;
    int threads = 0;  // 0: one per core
    std::filesystem::path heatMap;
};

// Parses the command line. On --help or --version, or on a bad flag or value, it prints what
// is needed and returns the exit code to stop with; otherwise it returns nullopt.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace ember::app
