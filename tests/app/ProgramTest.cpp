#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "content/DisplayNames.hpp"
#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

namespace {

using namespace ember::test;

std::string StoreFlag() {
    return "--store " + (std::filesystem::temp_directory_path() /
                         ("ember-program-" + std::to_string(::getpid()) + ".db"))
                            .string();
}

// The launch count a store file holds, as the sqlite3 tool prints it.
std::string SavedLaunches(const std::filesystem::path& store) {
    return RunCommand("sqlite3 " + store.string() +
                      " \"SELECT value FROM entries WHERE key = 'ratePopupLaunches'\"")
        .output;
}

}  // namespace

TEST(Program, FlagsAreCheckedAndExplained) {
    struct Case {
        const char* args;
        bool ok;
        const char* mentions;
    };
    const Case cases[] = {
        {"--help", true, "--headless"},
        {"--version", true, "ember-duel"},
        {"--bogus", false, "--bogus"},
        {"--headless --frames 0", false, "--frames"},
        {"--headless --frames ten", false, "--frames"},
        {"--headless --hero 48", false, "--hero"},
        {"--headless --frames 5 --frame-time nan", false, "--frame-time"},
        {"--headless --frames 5 --frame-time -inf", false, "--frame-time"},
        {"--headless --frames 5 --seed -1", false, "--seed"},
        {"--headless --frames 5 --seed 18446744073709551616", false, "--seed"},
        {"--headless --screenshot /tmp/x.png", false, "--frames"},
        {"--headless --frames 3 --scene Nowhere", false, "FightScene"},
        {"--headless --fights 0", false, "--fights"},
        {"--headless --heat-map /tmp/x.png", false, "--fights"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProcessRun r = RunGame(std::string(c.args) + " " + StoreFlag());
        EXPECT_EQ(r.exitCode == 0, c.ok) << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Program, UnknownSceneIsReportedOnceWithTheValidNames) {
    ProcessRun r = RunGame("--headless --frames 3 --scene Nowhere " + StoreFlag());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(Count(r.output, "Nowhere"), 1u) << r.output;
    for (const char* scene : {"FightScene", "LoadingScene"})
        EXPECT_NE(r.output.find(scene), std::string::npos) << scene << "\n" << r.output;
}

TEST(Program, DemoWithoutASeedPrintsOneThatReplaysIt) {
    // The report of an unfinished fight names both fighters and their lives: enough to tell
    // two fights apart.
    auto report = [](const std::string& output) {
        const std::string out = "\n" + output;  // the report may be the first line
        auto at = out.find("\nfight ");
        return at == std::string::npos ? std::string()
                                       : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    auto seedOf = [](const std::string& out) {
        auto at = out.find("demo seed ");
        return at == std::string::npos ? std::string()
                                       : out.substr(at + 10, out.find(' ', at + 10) - at - 10);
    };
    ProcessRun first = RunGame("--headless --demo --frames 400 " + StoreFlag());
    ProcessRun second = RunGame("--headless --demo --frames 400 " + StoreFlag());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string seed = seedOf(first.output);
    ASSERT_FALSE(seed.empty()) << first.output;
    ASSERT_FALSE(report(first.output).empty()) << first.output;
    EXPECT_NE(seedOf(second.output), seed) << "two demos drew the same seed";

    ProcessRun replay =
        RunGame("--headless --demo --frames 400 --seed " + seed + " " + StoreFlag());
    EXPECT_EQ(replay.output.find("demo seed"), std::string::npos) << replay.output;
    EXPECT_EQ(report(replay.output), report(first.output));
}

TEST(Program, QuickFightPlaysToAResult) {
    ProcessRun r = RunGame("--headless --fight --mode 2 --hero 5 --enemy 12 --autoplay --seed 7 " +
                           StoreFlag());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("winner: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("hero life: "), std::string::npos);
    EXPECT_NE(r.output.find("length: "), std::string::npos);
    EXPECT_NE(r.output.find("clashes: "), std::string::npos);
    // Quiet by default: the summary alone, the fighters by the names players read, and a life
    // taken below zero shown as 0, as the life bar shows it.
    const std::string names = "(" + std::string(content::DisplayName(5)) + " vs " +
                              std::string(content::DisplayName(12)) + ")";
    EXPECT_NE(r.output.find(names), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("life: -"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("length: "), r.output.rfind("length: ")) << "one fight length";
    ProcessRun again = RunGame(
        "--headless --fight --mode 2 --hero 5 --enemy 12 --autoplay --seed 7 " + StoreFlag());
    auto tail = [](const std::string& s) { return s.substr(s.find("winner: ")); };
    EXPECT_EQ(tail(again.output).substr(0, 120), tail(r.output).substr(0, 120));
}

TEST(Program, CtrlCEndsTheLoopNormally) {
    std::string cmd = std::string(EMBER_GAME_BINARY) + " --headless " + StoreFlag();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::FILE* devnull = std::fopen("/dev/null", "w");
        if (devnull) ::dup2(fileno(devnull), 1), ::dup2(fileno(devnull), 2);
        ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::usleep(600 * 1000);  // running an endless headless loop by now
    ::kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "interrupted runs leave through the normal exit path";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A screenshot that cannot be written whole fails the run and leaves no cut-off file: a
// device that is always full, and a file-size limit standing in for a full disk.
TEST(Program, ScreenshotWritesAreCheckedToTheEnd) {
    ProcessRun full = RunGame("--headless --frames 3 --screenshot /dev/full " + StoreFlag());
    EXPECT_EQ(full.exitCode, 1) << full.output;
    EXPECT_NE(full.output.find("could not write the screenshot"), std::string::npos) << full.output;

    const auto dir =
        std::filesystem::temp_directory_path() / ("ember-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The limit is in KiB; a screenshot is far larger, the store far smaller.
    std::string cmd = "trap '' XFSZ; ulimit -f 64; SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                      std::string(EMBER_GAME_BINARY) + " --headless --frames 3 --screenshot " +
                      (dir / "shot.png").string() + " " + StoreFlag() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_TRUE(std::filesystem::is_empty(dir))
        << (*std::filesystem::directory_iterator(dir)).path();
    std::filesystem::remove_all(dir);
}

// A screenshot is the 16:9 picture without the bars of a window of another shape, at the size
// it fills that window.
TEST(Program, ScreenshotIsThePictureAtTheSizeItFillsTheWindow) {
    struct Case {
        const char* window;
        unsigned width, height;
    };
    const Case cases[] = {{"", 1280, 720},
                          {"--width 1560 --height 720", 1280, 720},
                          {"--width 1920 --height 1080", 1920, 1080},
                          {"--width 1000 --height 1000", 1000, 562}};
    const auto shot = std::filesystem::temp_directory_path() /
                      ("ember-size-" + std::to_string(::getpid()) + ".png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const ProcessRun r = RunGame(std::string("--headless --frames 3 ") + c.window +
                                     " --screenshot " + shot.string() + " " + StoreFlag());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The PNG header's first chunk holds the size, big-endian, at bytes 16 to 23.
        std::FILE* f = std::fopen(shot.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        unsigned char h[24] = {};
        const std::size_t got = std::fread(h, 1, sizeof h, f);
        std::fclose(f);
        ASSERT_EQ(got, sizeof h);
        const auto at = [&](int i) {
            return unsigned(h[i]) << 24 | unsigned(h[i + 1]) << 16 | unsigned(h[i + 2]) << 8 |
                   unsigned(h[i + 3]);
        };
        EXPECT_EQ(at(16), c.width);
        EXPECT_EQ(at(20), c.height);
    }
    std::filesystem::remove(shot);
}

// A window's first frame is the loading scene alone: the progress store (its disk syncs) and the
// sound device are opened after that frame is presented, in time for the menu's music, and a run
// over within the frame still counts its launch.
TEST(Program, AWindowOpensTheStoreAfterItsFirstFrame) {
    if (RunCommand("sqlite3 -version").exitCode != 0)
        GTEST_SKIP() << "the sqlite3 tool is not installed";
    const std::filesystem::path dir = FreshTestDir("ember-first-frame");
    const std::string runs[] = {"--frames 10",
                                "--frames 1 --screenshot " + (dir / "shot.png").string()};
    for (const std::string& flags : runs) {
        SCOPED_TRACE(flags);
        const std::filesystem::path store = dir / "progress.db";
        for (const char* side : {"", "-wal", "-shm"})
            std::filesystem::remove(store.string() + side);
        const ProcessRun r = RunGame("--log-level debug --store " + store.string() + " " + flags);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto presented = r.output.find("first frame presented");
        const auto opened = r.output.find("progress store open");
        ASSERT_NE(presented, std::string::npos) << "no window on the dummy driver\n" << r.output;
        ASSERT_NE(opened, std::string::npos) << r.output;
        EXPECT_LT(presented, opened) << r.output;
        EXPECT_EQ(r.output.find("no AudioSystem"), std::string::npos) << r.output;
        EXPECT_EQ(SavedLaunches(store), "1\n");
    }
    std::filesystem::remove_all(dir);
}

// A headless run starts as a window does: its first frame is the loading scene alone, and the
// store is opened, and the launch counted, on the second.
TEST(Program, AHeadlessRunOpensTheStoreOnItsSecondFrame) {
    if (RunCommand("sqlite3 -version").exitCode != 0)
        GTEST_SKIP() << "the sqlite3 tool is not installed";
    const std::filesystem::path dir = FreshTestDir("ember-headless-start");
    const std::filesystem::path store = dir / "progress.db";
    for (const long long frames : {1, 2}) {
        SCOPED_TRACE(frames);
        std::filesystem::remove(store);
        const ProcessRun r = RunGame("--headless --log-level debug --store " + store.string() +
                                     " --frames " + std::to_string(frames));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const bool opened = frames > 1;
        EXPECT_EQ(r.output.find("progress store open") != std::string::npos, opened) << r.output;
        EXPECT_EQ(std::filesystem::exists(store), opened);
        if (!opened) continue;
        EXPECT_EQ(SavedLaunches(store), "1\n");
    }
    std::filesystem::remove_all(dir);
}

// SDL, SQLite, sound, text and PNG writing load with their first use: a headless fight where
// nothing was saved yet opens none of those libraries; a run that opens the store and writes a
// picture opens SQLite, SDL and the PNG one.
TEST(Program, HeadlessRunsLoadLibrariesOnlyWhenUsed) {
    const auto dir = FreshTestDir("ember-program-libraries");
    const auto loaded = [&dir](const std::string& args) {
        return RunCommand("LD_DEBUG=files SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                          std::string(EMBER_GAME_BINARY) + " --headless " + args + " --store " +
                          (dir / "progress.db").string() + " --log-level warn")
            .output;
    };
    const std::string fight = loaded("--fight --autoplay --hero 2 --enemy 9 --seed 3 --frames 300");
    if (fight.find("libc.so") == std::string::npos)
        GTEST_SKIP() << "this loader does not list what it loads";
    EXPECT_NE(fight.find("fight Morlo vs Brisel"), std::string::npos) << "the fight ran\n" << fight;
    for (const char* lib : {"libSDL2-2.0.so", "libsqlite3", "libSDL2_mixer", "libSDL2_ttf",
                            "libSDL2_image", "libfontconfig"})
        EXPECT_EQ(fight.find(lib), std::string::npos) << lib << " loaded by a headless fight";

    const std::string shot = loaded("--frames 2 --screenshot " + (dir / "s.png").string());
    for (const char* lib : {"libSDL2-2.0.so", "libsqlite3", "libSDL2_image"})
        EXPECT_NE(shot.find(lib), std::string::npos) << lib;
    EXPECT_TRUE(std::filesystem::exists(dir / "s.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "progress.db"));
    std::filesystem::remove_all(dir);
}

// A batch through the binary: the summary, the 47-column table and the picture.
TEST(Program, FightsPrintTheirWinTableAndHeatMap) {
    const auto map = std::filesystem::temp_directory_path() /
                     ("ember-heat-" + std::to_string(::getpid()) + ".png");
    ProcessRun r = RunGame("--headless --fights 4 --threads 2 --seed 9 --heat-map " + map.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("fights: 4 (seed 9), 4 ended"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("on 2 threads"), std::string::npos) << r.output;
    // Rows 1 to 47; hero 1 met enemies 1 to 4, everything else is unplayed.
    EXPECT_NE(r.output.find("\n 47   .  .  ."), std::string::npos) << r.output;
    EXPECT_EQ(Count(r.output, "\n  1 "), 1u) << r.output;
    EXPECT_GT(std::filesystem::file_size(map), 100u);
    std::filesystem::remove(map);
}
