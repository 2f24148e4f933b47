#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool HaveTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A story stage played with nothing but clicks on the window, the way a player would: the game
// marks each screen it reaches by writing a picture, and the clicker waits for that picture
// before it clicks the next control. The window is a phone's 19.5:9, so the canvas sits in the
// middle with 140 px on each side.
//
// On demand (--gtest_also_run_disabled_tests): it plays a fight in real time with a software
// renderer, about a minute of a full core, and the demo bot can lose a real-time fight.
TEST(WindowJourney, DISABLED_StoryStageOneByClicksAloneOpensTheNextStage) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const fs::path dir = fs::temp_directory_path() / ("ember-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string d = dir.string();
    std::ofstream(dir / "game.script") << "wait-until visible MainMenuPanel 60\n"
                                          "screenshot " +
                                              d +
                                              "/1-menu.png\n"
                                              "wait-until visible MapScreen 60\n"
                                              "screenshot " +
                                              d +
                                              "/2-map.png\n"
                                              "wait-until visible CharSelectPanel 60\n"
                                              "screenshot " +
                                              d +
                                              "/3-select.png\n"
                                              "wait-until visible FightHint 60\n"
                                              "screenshot " +
                                              d +
                                              "/3-hint.png\n"
                                              "wait-until hidden FightHint 60\n"
                                              "expect store fightHintSeen 1\n"
                                              "autoplay on\n"
                                              "wait-until visible WinBox 120\n"
                                              "autoplay off\n"
                                              "wait 1\n"
                                              "screenshot " +
                                              d +
                                              "/4-won.png\n"
                                              "wait-until visible MapScreen 60\n"
                                              "expect visible MapOnBtn2\n"
                                              "expect store M2 2\n";
    // Canvas coordinates; the stage-1 tile, the first head, FIGHT!, the first fight's card, the
    // ad's close mark (a click beside the result box when no ad came) and CONTINUE.
    std::ofstream(dir / "clicks.sh")
        << "click() { sleep 0.5; xdotool mousemove --sync $(( $1 + 140 )) $2 click 1; }\n"
           "mark() { for i in $(seq 600); do [ -f "
        << d
        << "/$1 ] && return; sleep 0.2; done; exit 1; }\n"
           "mark 1-menu.png; click 640 271\n"
           "mark 2-map.png; click 190 216\n"
           "mark 3-select.png; click 422 154; click 1110 658\n"
           "mark 3-hint.png; click 640 360\n"
           "mark 4-won.png; click 1020 120; sleep 1; click 640 536\n";
    std::ofstream(dir / "run.sh") << "bash " << d << "/clicks.sh &\n"
                                  << "SDL_AUDIODRIVER=dummy " << EMBER_GAME_BINARY
                                  << " --width 1560 --height 720 --store " << d
                                  << "/progress.db --script " << d << "/game.script > " << d
                                  << "/game.log 2>&1\n"
                                     "code=$?\nkill %1 2>/dev/null\nexit $code\n";
    const std::string cmd =
        "env -u SDL_VIDEODRIVER timeout 600 xvfb-run -a -s '-screen 0 1560x720x24' "
        "bash " +
        d + "/run.sh";
    const int status = std::system(cmd.c_str());
    std::ifstream log(dir / "game.log");
    const std::string output((std::istreambuf_iterator<char>(log)), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
