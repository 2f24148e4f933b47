#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

namespace fs = std::filesystem;
using namespace ember::test;

namespace {

bool HaveTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A saved progress in which fighter 20 (rank 20, a head on the select screen without
// scrolling) is bought: against stage 1's enemy (rank 11) the demo bot wins almost every
// real-time fight, and in a dozen seconds.
void StoreWithFighter20(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "INSERT INTO entries VALUES('B20', 20)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A story stage played with nothing but clicks on the window, the way a player would: the game
// marks each screen it reaches by writing a picture, and the clicker waits for that picture
// before it clicks the next control. The window is a phone's 19.5:9, so the canvas sits in the
// middle with 140 px on each side. The fight runs in real time with a software renderer; a
// lost one (rare with this pair) is played again from the start.
TEST(WindowJourney, StoryStageOneByClicksAloneOpensTheNextStage) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const fs::path dir = FreshTestDir("ember-window");
    const std::string d = dir.string();
    std::string script = R"(wait-until visible MainMenuPanel 60
screenshot DIR/1-menu.png
wait-until visible MapScreen 60
screenshot DIR/2-map.png
wait-until visible CharSelectPanel 60
screenshot DIR/3-select.png
wait-until visible tavrenKorv3Show 60
wait-until visible FightHint 60
screenshot DIR/4-hint.png
wait-until hidden FightHint 60
expect store fightHintSeen 1
autoplay on
)" + std::string(kFightWonLines) +
                         R"(autoplay off
screenshot DIR/5-won.png
wait-until visible MapScreen 60
expect visible MapOnBtn2
expect store M2 2
)";
    for (std::size_t at = 0; (at = script.find("DIR", at)) != std::string::npos; at += d.size())
        script.replace(at, 3, d);
    std::ofstream(dir / "game.script") << script;
    // Canvas coordinates; the stage-1 tile, fighter 20's head, FIGHT!, the first fight's card,
    // the ad's close mark (a click beside the result box when no ad came) and CONTINUE.
    std::ofstream(dir / "clicks.sh")
        << "click() { sleep 0.5; xdotool mousemove --sync $(( $1 + 140 )) $2 click 1; }\n"
           "mark() { for i in $(seq 900); do [ -f "
        << d
        << "/$1 ] && return; sleep 0.2; done; exit 1; }\n"
           "mark 1-menu.png; click 640 271\n"
           "mark 2-map.png; click 190 216\n"
           "mark 3-select.png; click 830 460; click 1110 658\n"
           "mark 4-hint.png; click 640 360\n"
           "mark 5-won.png; click 1020 120; sleep 1; click 640 536\n";
    std::ofstream(dir / "run.sh")
        << "rm -f " << d << "/*.png " << d << "/progress.db*\n"
        << "cp " << d << "/start.db " << d << "/progress.db\n"
        << "bash " << d
        << "/clicks.sh &\n"
        // In a sanitizer build: the software GL driver leaks and is unloaded before the leak
        // report, which then cannot name it to suppress it. Headless runs check the game's.
        << "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
        << "SDL_AUDIODRIVER=dummy " << EMBER_GAME_BINARY << " --width 1560 --height 720 --store "
        << d << "/progress.db --script " << d
        << "/game.script\n"
           "code=$?\nkill %1 2>/dev/null\nexit $code\n";
    StoreWithFighter20(dir / "start.db");
    const ProcessRun r = RunUntilWon(
        [&](int) {
            return RunCommand(
                "env -u SDL_VIDEODRIVER timeout 600 xvfb-run -a -s '-screen 0 "
                "1560x720x24' bash " +
                d + "/run.sh");
        },
        3);
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000
                                                                       : 0);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
