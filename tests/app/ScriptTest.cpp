/*
 * Tests the play-script language from two sides: the parser is called directly for its error texts
 * and parsed commands, while whole scripts run in the game as a separate headless process, judged
 * by exit code and output. Each run rewrites the script file but keeps the store beside it, so
 * runs within one test share saved progress and their order matters. The exit code is 0 when the
 * script passes, 1 when a check fails and 2 when the script does not parse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScriptRunner.hpp"
#include "support/ProcessRun.hpp"
#include "support/TestDir.hpp"

namespace fs = std::filesystem;
using namespace ember::test;
using ember::app::ScriptRunner;

namespace {

// Runs the game headless on a fresh store with `script` as its --script file.
class ScriptedGame : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = FreshTestDir("ember-script"); }
    void TearDown() override { fs::remove_all(dir_); }

    ProcessRun Run(const std::string& script, const std::string& args) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game opens it.
        std::ofstream(dir_ / "play.script") << script;
        return RunGame("--headless --store " + (dir_ / "progress.db").string() + " --script " +
                       (dir_ / "play.script").string() + " " + args);
    }

    fs::path dir_;
};

// One seeded pairing for all the scripted fights: the tests that need the hero to win and the one
// that compares two fights both depend on it staying the same.
constexpr const char* kFight = "--fight --mode 2 --hero 47 --enemy 1 --seed 7";

}  // namespace

TEST(ScriptParse, MistakesNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        // A fragment to be found anywhere in the error, so a case can leave out the parts it does
        // not test.
        const char* message;
    };
    // Comment and blank lines count towards line numbers, hence "s:3" for the lone tap. Numbers
    // are refused when they overflow (1e400), lie off the canvas (y 800 of 720) or carry trailing
    // characters (5x).
    const Case cases[] = {
        {"tapp VersusButton", "s:1: unknown command \"tapp\""},
        {"# fine\n\ntap", "s:3: expected \"tap NAME\""},
        {"hold RightButton soon", "expected seconds from 0 to 86400, found \"soon\""},
        {"wait nan", "found \"nan\""},
        {"wait -1", "found \"-1\""},
        {"wait 1e400", "found \"1e400\""},
        {"key Fly", "unknown key \"Fly\""},
        {"wait-until shown WinBox 3", "expected visible or hidden, found \"shown\""},
        {"expect text Coins \"x 4", "a quoted text is not closed"},
        {"expect store coins many", "expected a whole number or absent, found \"many\""},
        {"expect store coins 99999999999", "found \"99999999999\""},
        {"expect colour WinBox", "expected \"expect visible|hidden|text|store|at ...\""},
        {"autoplay maybe", "expected on or off, found \"maybe\""},
        {"drag PunchButton 640", "expected \"drag NAME X Y\""},
        {"drag PunchButton 640 800", "expected a point on the 1280x720 canvas, found \"640 800\""},
        {"expect at -1 5 PunchButton", "found \"-1 5\""},
        {"expect at 5 5x PunchButton", "found \"5 5x\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(k.text, "s", &error));
        EXPECT_NE(error.find(k.message), std::string::npos) << error;
    }
    std::string error;
    const auto ok = ScriptRunner::Parse(
        "  tap A # not a comment here\nexpect text T \"x \\\"4\\\"\"\nlog all good\nkey-down Left",
        "s", &error);
    ASSERT_FALSE(ok) << "a trailing word is an error, not a comment";
    const auto script = ScriptRunner::Parse(
        "  tap A\nexpect text T \"x \\\"4\\\"\"\nlog all  good\nkey-down Left\nautoplay on", "s",
        &error);
    ASSERT_TRUE(script) << error;
    // Blanks before a command are dropped, but the text after log keeps its double space, and \"
    // inside a quoted text becomes a plain quote.
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].name, "A");
    EXPECT_EQ(c[1].value, "x \"4\"");
    EXPECT_EQ(c[2].name, "all  good");
    EXPECT_EQ(c[3].op, ScriptRunner::Op::KeyDown);
    EXPECT_TRUE(c[4].flag);
}

// Today's fight played through its on-screen controls and keys: walk, punch, pause with Esc,
// resume by tapping, then the bot finishes the fight; the award counted up is the one saved.
TEST_F(ScriptedGame, AFightPlayedByControlNamesEndsWithTheAwardSaved) {
    // Coins are checked as absent before the fight is won and as 1 afterwards, so the saved coin
    // can only come from this win. The one-second wait lets the shown award finish counting.
    const ProcessRun r =
        Run(R"(# a versus fight, the first on this store: its card names the controls
wait-until visible FightHint 2
tap FightHint
wait-until hidden CountdownText 10
expect store coins absent
hold RightButton 0.5
tap PunchButton
key Escape
wait-until visible PauseBox 2
expect visible ResumeButton
tap ResumeButton
wait-until hidden PauseBox 2
autoplay on
wait-until visible WinBox 120
expect hidden LoseBox
wait 1
expect text WinBoxRTextShown "X 1"
expect store coins 1
log the fight was won
)",
            kFight);
    // Exit code 0 already means that every expect line held; the logged text adds that the script
    // got to its last line.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("the fight was won"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("winner: hero"), std::string::npos) << r.output;
}

// The summary a fight prints at its end, from "winner:" on.
std::string FightSummary(const std::string& output) {
    // A missing summary is handled first because substr throws when given npos.
    const std::size_t at = output.find("winner:");
    return at == std::string::npos ? std::string() : output.substr(at);
}

// Two launches on one store. The first fight's card holds the countdown until it is tapped;
// the second launch shows none. The bot plays both from the countdown: the same fight, to the
// frame, so the card changed nothing from "GO!!" on.
TEST_F(ScriptedGame, TheFirstFightsCardHoldsTheCountdownOnceAndChangesNothingAfterIt) {
    // The second launch shows "2" after 1.5 s without a card, so a "3" still standing after 1 + 4
    // s here means that the countdown is held. Tapping the card also stores fightHintSeen, which
    // the second launch relies on.
    const ProcessRun first = Run(R"(wait 1
expect visible FightHint
expect text CountdownText "3"
expect store fightHintSeen absent
wait 4
expect text CountdownText "3"
tap FightHint
expect hidden FightHint
expect store fightHintSeen 1
wait 1
autoplay on
wait-until visible OverlayF 120
)",
                                 kFight);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const ProcessRun second = Run(R"(wait 1.5
expect hidden FightHint
expect text CountdownText "2"
autoplay on
wait-until visible OverlayF 120
)",
                                  kFight);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Without this check, two outputs that both lack a summary would compare as equal empty
    // strings.
    ASSERT_NE(FightSummary(first.output), "") << first.output;
    EXPECT_EQ(FightSummary(first.output), FightSummary(second.output));
}

TEST_F(ScriptedGame, AFailedCheckPrintsTheLineWhatWasExpectedAndFoundAndExitsNonZero) {
    struct Case {
        const char* script;
        const char* report;
    };
    const Case cases[] = {
        {"wait 0.5\nexpect visible PauseBox\n",
         "play.script:2: expect visible PauseBox\n  expected: \"PauseBox\" visible\n"
         "  found:    hidden"},
        {"expect text CountdownText \"Go\"\n", "found:    \"3\""},
        {"wait-until visible WinBox 0.5\n",
         "expected: \"WinBox\" visible within 0.5 s\n  found:    still not visible"},
        {"tap ResumeButton\n",
         "expected: a visible, enabled button \"ResumeButton\"\n"
         "  found:    hidden"},
        {"tap NoSuchButton\n", "found:    no such object"},
        {"tap CountdownText\n", "found:    an object that is not a button"},
        {"expect store coins 5\n", "expected: 5\n  found:    absent"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        const ProcessRun r = Run(k.script, kFight);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(k.report), std::string::npos) << r.output;
    }
    // A misspelt command gets its own exit code, 2, so a broken script can be told from a failed
    // check.
    const ProcessRun bad = Run("wait 1\nwiat 2\n", kFight);
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("play.script:2: unknown command \"wiat\""), std::string::npos)
        << bad.output;
}

// The layout arranged in the editor outlives the program: a first run drags the punch in the
// settings' editor, a second run's fight has it at the new place and nothing at the old one.
TEST_F(ScriptedGame, AControlMovedInTheEditorIsWhereTheNextRunsFightHasIt) {
    // The drop point is checked both as the stored pair 640, 260 and by a touch there, before the
    // editor is closed.
    const ProcessRun arrange = Run(R"(wait-until visible MainMenuPanel 10
tap SettingsButton
tap ControlsButton
wait-until visible LayoutEditor 2
drag PunchButton 640 260
expect store ctl.punch.x 640
expect store ctl.punch.y 260
expect at 640 260 PunchButton
tap LayoutDoneButton
expect visible SettingsPanel
)",
                                   "");
    ASSERT_EQ(arrange.exitCode, 0) << arrange.output;

    // This run is meant to fail: its last line asks for the button at the old place. The point 600
    // 300 lies 40 off the new position both ways, so the touch area must have moved too, not just
    // one point.
    const ProcessRun fight = Run(R"(wait-until visible FightHint 2
tap FightHint
wait-until hidden CountdownText 10
expect at 640 260 PunchButton
expect at 600 300 PunchButton
expect at 1180 626 PunchButton
)",
                                 kFight);
    EXPECT_EQ(fight.exitCode, 1) << fight.output;
    EXPECT_NE(fight.output.find("play.script:6: expect at 1180 626 PunchButton\n"
                                "  expected: a touch at 1180 626 reaching \"PunchButton\"\n"
                                "  found:    nothing"),
              std::string::npos)
        << fight.output;
}

TEST_F(ScriptedGame, ScreenshotsAreWrittenWhereTheScriptSays) {
    // The test does not create the "shots" directory, so the game has to.
    const fs::path shot = dir_ / "shots" / "fight.png";
    const ProcessRun r = Run("wait 1\nscreenshot " + shot.string() + "\n", kFight);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(shot, std::ios::binary);
    // Bytes 1 to 3 of a PNG file spell its name. The zeroed buffer makes a missing or short file
    // fail the comparison.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(shot), 10000u);

    // On Linux /dev/full opens normally but every write fails for lack of space, so this covers an
    // error while writing rather than on opening.
    const ProcessRun full = Run("screenshot /dev/full\n", kFight);
    EXPECT_EQ(full.exitCode, 1) << full.output;
    EXPECT_NE(full.output.find("expected: a screenshot written to /dev/full"), std::string::npos)
        << full.output;
}
