/*
 * Checks that each sound cue in the tables acts on the right AudioSource with the right clip, and
 * that cues and music obey their own switches in progress. The tables hold pointers to GameManager
 * members, which the tests apply to the current Director(). Before a cue is called, its source is
 * set playing a marker clip, so a cue that acts and one that does nothing leave different traces.
 * The last test instead lets a real countdown run and listens to its sources.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "game/FightFixture.hpp"
#include "game/data/GameState.hpp"
#include "game/fight/Enemy.hpp"
#include "game/match/GameManager.hpp"

using namespace ember;
using namespace ember::game;

namespace {

using Source = ComponentRef<AudioSource> GameManager::*;
using Clip = AudioClipPtr GameManager::*;
using CueFn = void (GameManager::*)();

// One cue with the source it must use and the clip it must leave there. The members are bound to
// an object only at the call, so the table can be built before any GameManager exists.
struct PlayCue {
    const char* name;
    CueFn cue;
    Source source;
    Clip clip;
};

// Several clips are shared: the ball, explosion and punch clips play on audioSourceFPP for the
// cues ending in F and on audioSourceFEP for those ending in FE. Checking the clip alone would
// therefore miss a cue sent to the wrong source.
const PlayCue kPlayCues[] = {
    {"PlayButtonSoundF", &GameManager::PlayButtonSoundF, &GameManager::audioSourceF,
     &GameManager::buttonClipF},
    {"PlayTickSoundF", &GameManager::PlayTickSoundF, &GameManager::audioSourceFCD,
     &GameManager::countTickClipF},
    {"PlayHornSoundF", &GameManager::PlayHornSoundF, &GameManager::audioSourceFCD,
     &GameManager::countHornClipF},
    {"PlaySmallSoundF", &GameManager::PlaySmallSoundF, &GameManager::audioSourceFPP,
     &GameManager::smallBallClipF},
    {"PlayBigSoundF", &GameManager::PlayBigSoundF, &GameManager::audioSourceFPP,
     &GameManager::bigBallClipF},
    {"PlayExSmallSoundF", &GameManager::PlayExSmallSoundF, &GameManager::audioSourceFPP,
     &GameManager::expSmallClipF},
    {"PlayExBigSoundF", &GameManager::PlayExBigSoundF, &GameManager::audioSourceFPP,
     &GameManager::expBigClipF},
    {"PlayPunchSoundF", &GameManager::PlayPunchSoundF, &GameManager::audioSourceFPP,
     &GameManager::punchClipF},
    {"PlaySmallSoundFE", &GameManager::PlaySmallSoundFE, &GameManager::audioSourceFEP,
     &GameManager::smallBallClipF},
    {"PlayBigSoundFE", &GameManager::PlayBigSoundFE, &GameManager::audioSourceFEP,
     &GameManager::bigBallClipF},
    {"PlayExSmallSoundFE", &GameManager::PlayExSmallSoundFE, &GameManager::audioSourceFEP,
     &GameManager::expSmallClipF},
    {"PlayExBigSoundFE", &GameManager::PlayExBigSoundFE, &GameManager::audioSourceFEP,
     &GameManager::expBigClipF},
    {"PlayPunchSoundFE", &GameManager::PlayPunchSoundFE, &GameManager::audioSourceFEP,
     &GameManager::punchClipF},
    {"PlayTeleportSoundF", &GameManager::PlayTeleportSoundF, &GameManager::audioSourceFPT,
     &GameManager::whooshClipF},
    {"PlayChargeSoundC", &GameManager::PlayChargeSoundC, &GameManager::audioSourceC,
     &GameManager::chargeClipC},
    {"PlayChargeSoundEC", &GameManager::PlayChargeSoundEC, &GameManager::audioSourceEC,
     &GameManager::chargeClipC},
};

// Needs no clip, since a stop shows in isPlaying alone.
struct StopCue {
    const char* name;
    CueFn cue;
    Source source;
};

const StopCue kStopCues[] = {
    {"StopChargeSoundC", &GameManager::StopChargeSoundC, &GameManager::audioSourceC},
    {"StopChargeSoundEC", &GameManager::StopChargeSoundEC, &GameManager::audioSourceEC},
};

class MatchSound : public FightFixture {
  protected:
    // A long clip that no cue uses, to see whether a cue replaced or stopped it.
    AudioClipPtr marker = AudioClip::Make("marker", std::vector<float>(44100 * 5, 0.0f));
    // Leaves the source playing the marker, some time in.
    AudioSource& PlayMarker(Source source) {
        // The source is dereferenced unchecked, so it must already exist, which means a fight has
        // to be started first.
        AudioSource& s = *(Director()->*source).Get();
        s.clip = marker;
        s.Play();
        // The step moves the play position past 0; without it a restarted source could not be told
        // from an untouched one.
        Step();
        return s;
    }
};

}  // namespace

TEST_F(MatchSound, EachPlayCueRestartsItsSourceWithItsClipUnlessSoundIsOff) {
    StartFight(2, 5, 12);
    // The countdown plays on audioSourceFCD, which the tick and horn rows also use, so it has to
    // be over before they are tried.
    SkipCountdown();
    FreezeEnemy();
    GameManager* gm = Director();
    for (bool soundOn : {true, false}) {
        for (const PlayCue& c : kPlayCues) {
            SCOPED_TRACE(std::string(c.name) + (soundOn ? " sound on" : " sound off"));
            ASSERT_NE((gm->*c.source).Get(), nullptr);
            ASSERT_NE(gm->*c.clip, nullptr);
            AudioSource& s = PlayMarker(c.source);
            progress.soundOn = soundOn;
            (gm->*c.cue)();
            // Sound is off only for the cue itself, so the next row's marker starts under the same
            // conditions.
            progress.soundOn = true;
            if (soundOn) {
                EXPECT_EQ(s.clip, gm->*c.clip);
                EXPECT_TRUE(s.isPlaying());
                // No step runs between the cue and this check, so the position is still exactly 0.
                EXPECT_EQ(s.Time(), 0) << "played from the start, cutting off the marker";
            } else {
                EXPECT_EQ(s.clip, marker);
                EXPECT_GT(s.Time(), 0) << "the marker plays on untouched";
            }
        }
    }
}

TEST_F(MatchSound, StopCuesStopTheirSourceUnlessSoundIsOff) {
    StartFight(2, 5, 12);
    SkipCountdown();
    FreezeEnemy();
    for (bool soundOn : {true, false}) {
        for (const StopCue& c : kStopCues) {
            SCOPED_TRACE(std::string(c.name) + (soundOn ? " sound on" : " sound off"));
            AudioSource& s = PlayMarker(c.source);
            progress.soundOn = soundOn;
            (Director()->*c.cue)();
            progress.soundOn = true;
            // With sound off the stop cue does nothing, so the marker is expected to be still
            // playing.
            EXPECT_EQ(s.isPlaying(), !soundOn);
        }
    }
}

// The music follows the music switch only; the cues follow the sound switch only.
TEST_F(MatchSound, CountdownCuesFollowTheSoundSwitchAndMusicTheMusicSwitch) {
    struct Row {
        bool soundOn, musicOn;
    };
    // The switches are set opposite to each other in both rows; with equal values, a source that
    // followed the wrong switch would pass unnoticed.
    for (const Row r : {Row{false, true}, Row{true, false}}) {
        SCOPED_TRACE(std::string("sound ") + (r.soundOn ? "on" : "off") + ", music " +
                     (r.musicOn ? "on" : "off"));
        // Both switches must be set before StartFight, because the music and the first tick start
        // during set-up.
        progress.soundOn = r.soundOn;
        progress.musicOn = r.musicOn;
        StartFight(2, 5, 12);
        GameManager* gm = Director();
        EXPECT_EQ(gm->fightSongSourceF->isPlaying(), r.musicOn);
        EXPECT_EQ(gm->audioSourceFCD->isPlaying(), r.soundOn) << "the first tick";
        bool hornHeard = false;
        // gameStart stays true through the countdown, and its clearing is the only thing that ends
        // this loop.
        while (fight.gameStart) {
            Step();
            // Ticks and horn share one source, so the clip tells them apart. The result is latched
            // because the horn is looked for at every step, not just at the end.
            hornHeard = hornHeard || (gm->audioSourceFCD->isPlaying() &&
                                      gm->audioSourceFCD->clip == gm->countHornClipF);
        }
        EXPECT_EQ(hornHeard, r.soundOn);
        EXPECT_EQ(gm->fightSongSourceF->isPlaying(), r.musicOn);
    }
}
