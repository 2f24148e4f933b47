/*
 * Plays the opening countdown of a fight frame by frame and checks what the director shows and
 * sounds, then checks the energy texts and life bars. StartFight leaves the countdown's first step
 * already done, so the tests number that frame 1 and go on from 2. After a frame, Record turns a
 * cue that has just started into a Cue holding the frame number and the text on screen. The
 * sequence tests compare those lists, so both the timing and the order of text and sound count.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/FightFixture.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

class MatchCountdown : public FightFixture {
  protected:
    // A cue started on the source during the frame just run: playing from its very start.
    static bool StartedNow(const ComponentRef<AudioSource>& source, const AudioClipPtr& clip) {
        // Time() is 0 just in the frame that starts a cue, so one still sounding a frame later is
        // not counted twice. A dead source gives false.
        const AudioSource* s = source.Get();
        return s && s->isPlaying() && s->Time() == 0 && s->clip == clip;
    }
    struct Cue {
        int frame;
        std::string what;  // "tick <text>" or "horn <text>"
        friend bool operator==(const Cue&, const Cue&) = default;
        // GoogleTest finds this by argument lookup and prints a failed comparison as "61: tick 2"
        // instead of raw bytes.
        friend void PrintTo(const Cue& c, std::ostream* os) { *os << c.frame << ": " << c.what; }
    };
    // Call it after every frame under test: a cue's time moves on with the next frame, and a late
    // call would miss it. Ticks and horn share one source, so the clip tells them apart.
    void Record(int frame, std::vector<Cue>& cues) {
        GameManager* gm = Director();
        const std::string text = gm->startFCText->text;
        if (StartedNow(gm->audioSourceFCD, gm->countTickClipF))
            cues.push_back({frame, "tick " + text});
        if (StartedNow(gm->audioSourceFCD, gm->countHornClipF))
            cues.push_back({frame, "horn " + text});
    }
    std::string Text() { return Director()->startFCText->text; }
};

}  // namespace

TEST_F(MatchCountdown, TicksAtThreeTwoOneThenHornAndGoWhichHidesHalfASecondLater) {
    StartFight(2, 5, 12);  // the first countdown step has run
    GameManager* gm = Director();
    ASSERT_NE(gm, nullptr);
    std::vector<Cue> cues;
    Record(1, cues);
    int goFrame = -1, hiddenFrame = -1;
    // The text should hide near frame 212 (horn at 182 plus 30), so 260 leaves room to spare. If
    // it never hides, hiddenFrame stays -1 and the half-second check below fails.
    for (int frame = 2; frame <= 260 && hiddenFrame < 0; ++frame) {
        Step();
        Record(frame, cues);
        // gameStart is true while the fighters are held and drops when they are let go. The
        // goFrame < 0 guard keeps the first such frame.
        if (goFrame < 0 && !fight.gameStart) goFrame = frame;
        if (hiddenFrame < 0 && !gm->startFCText->gameObject().ActiveSelf()) hiddenFrame = frame;
    }

    // Fatal on purpose: the lines below index cues[0] to cues[3].
    ASSERT_EQ(cues.size(), 4u);
    EXPECT_EQ(cues[0], (Cue{1, "tick 3"})) << "the first step ticks; the text stays 3";
    EXPECT_EQ(cues[1].what, "tick 2");
    EXPECT_NEAR(cues[1].frame, 61, 1) << "about one second in";
    EXPECT_EQ(cues[2].what, "tick 1");
    EXPECT_NEAR(cues[2].frame, 121, 1);
    EXPECT_EQ(cues[3].what, "horn GO!!");
    EXPECT_NEAR(cues[3].frame, 182, 1);
    EXPECT_EQ(goFrame, cues[3].frame) << "the fighters are let go with the horn";
    EXPECT_NEAR(hiddenFrame - goFrame, 30, 1) << "GO!! shows for half a second";
    EXPECT_EQ(Text(), "3") << "reset for the next countdown";
    EXPECT_FALSE(gm->doFightCountDown);
    EXPECT_FALSE(gm->doTextDCountDown);
    EXPECT_FALSE(gm->countPlay3 || gm->countPlay2 || gm->countPlay1);
}

// A frame long enough to take the count from above 2 straight to 1 or less shows the "1"
// first; the next step still owes the "2" step, which shows the value again with a tick.
TEST_F(MatchCountdown, ALongFrameShowsOneThenTicksAgainForTheSkippedTwo) {
    StartFight(2, 5, 12);
    // Raises the cap on a single frame's length so that the 1.99 s step counts in full.
    world.maxFrameDelta = 5;
    std::vector<Cue> cues;
    world.input().BeginFrame();
    world.Step(1.99f);  // 2.98 -> 0.99
    Record(2, cues);
    EXPECT_TRUE(Director()->countPlay1);
    EXPECT_FALSE(Director()->countPlay2) << "the 2 step is still owed";
    Step();
    Record(3, cues);
    EXPECT_EQ(cues, (std::vector<Cue>{{2, "tick 1"}, {3, "tick 1"}}));
    EXPECT_TRUE(Director()->countPlay1 && Director()->countPlay2);
}

TEST_F(MatchCountdown, ATimeScaleOfZeroFreezesTheCountdown) {
    StartFight(2, 5, 12);
    // About 2.5 s of the count remain after this, and the text is still 3. The 5 s frozen stretch
    // would outlast that if any time leaked through, and the 3 s after it are enough to finish.
    StepSeconds(0.5f);
    const float left = Director()->fightCountDown;
    world.time().timeScale = 0;
    StepSeconds(5);
    EXPECT_EQ(Director()->fightCountDown, left);
    EXPECT_TRUE(fight.gameStart);
    EXPECT_EQ(Text(), "3");
    world.time().timeScale = 1;
    StepSeconds(3);
    EXPECT_FALSE(fight.gameStart);
}

// Energy texts are whole numbers followed by "%"; life bars take the life as it is.
TEST_F(MatchCountdown, HudFollowsTheSharedFightStateEveryFrame) {
    StartFight(2, 5, 12);
    GameManager* gm = Director();
    EXPECT_EQ(gm->pEnergyText->text, "100%");
    EXPECT_EQ(gm->eEnergyText->text, "100%");
    EXPECT_FLOAT_EQ(gm->pLifeBar->value, 100);
    EXPECT_FLOAT_EQ(gm->eLifeBar->value, 100);

    // Four different values, so a text or bar wired to the wrong fighter shows up. The fractions
    // in the lives would expose a bar that rounds.
    fight.energy = 37;
    fight.pLife = 42.5f;
    fight.eEnergy = 5;
    fight.eLife = 61.25f;
    Step();
    EXPECT_EQ(gm->pEnergyText->text, "37%");
    EXPECT_EQ(gm->eEnergyText->text, "5%");
    EXPECT_FLOAT_EQ(gm->pLifeBar->value, 42.5f);
    EXPECT_FLOAT_EQ(gm->eLifeBar->value, 61.25f);
}
