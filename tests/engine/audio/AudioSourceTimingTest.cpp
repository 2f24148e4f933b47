/*
 * Checks how long sources play and what time they report on the null backend, which needs no sound
 * device. Tests start a source, step the world by fixed frames and read its playing state and
 * time, counting frames against the clip length. Playback follows the frame times passed to the
 * steps, regardless of the time scale. Further tests cover waking, stopping, handing voices back,
 * and worlds without an audio system.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.hpp"
#include "engine/core/GameObject.hpp"

using namespace ember;

namespace {

class AudioNullTiming : public AudioFixture {};

// Plays its clip on a chosen frame from inside the loop, as game code does.
struct CueOnFrame : Component {
    // Must be set before that frame is stepped, since Update compares it with the world's frame
    // count.
    long long frame = 0;
    void Update() override {
        if (world().time().frameCount == frame) gameObject().GetComponent<AudioSource>()->Play();
    }
};

}  // namespace

TEST_F(AudioNullTiming, ClipPlaysForItsLengthOfRealFrameTime) {
    struct Case {
        float clipSeconds;
        float frame;
    };
    // 0.1 s frames are the loop's clamp: a longer stall must not be counted as more.
    for (Case c :
         {Case{0.5f, 1 / 60.0f}, Case{0.5f, 1 / 30.0f}, Case{0.25f, 1 / 60.0f}, Case{1.0f, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.clipSeconds << " s clip, frame " << c.frame);
        auto& s = Source(c.clipSeconds);
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_FLOAT_EQ(s.Time(), 0);
        // A 0.5 s clip at 1/60 s spans 30 frames, and the source already reads stopped after the
        // last one, leaving 29. The tolerance of one allows for rounding when the frames are added
        // up.
        int expected = static_cast<int>(std::lround(c.clipSeconds / c.frame)) - 1;
        EXPECT_NEAR(FramesPlaying(s, c.frame), expected, 1);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_FLOAT_EQ(s.Time(), 0) << "a finished source reads time 0";
        Frame(5, c.frame);
        EXPECT_FALSE(s.isPlaying()) << "stays stopped";
    }
}

TEST_F(AudioNullTiming, TimeFollowsTheFramesSincePlayEvenFromUpdate) {
    auto& s = Source(0.5f);
    // The third step plays the cue from inside its own Update, and that step's duration must not
    // count towards the clip. After 12 more frames the time is therefore 12 frames, not 13.
    s.gameObject().AddComponent<CueOnFrame>().frame = 3;
    Frame(3);
    ASSERT_TRUE(s.isPlaying()) << "played in frame 3's Update";
    EXPECT_FLOAT_EQ(s.Time(), 0) << "within the frame it started in";
    Frame(12);
    EXPECT_NEAR(s.Time(), 12 * kFrame, 1e-4);
}

TEST_F(AudioNullTiming, LoopPlaysUntilStoppedAndItsTimeWraps) {
    auto& s = Source(0.1f, true);
    s.Play();
    float maxTime = 0;
    bool wrapped = false;
    float last = 0;
    for (int i = 0; i < 120; ++i) {  // 2 s: twenty times the clip
        Frame();
        ASSERT_TRUE(s.isPlaying()) << "frame " << i;
        float t = s.Time();
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 0.1f);
        // Time falling below the previous reading is how a wrap shows. A 0.1 s loop is about 6
        // frames long, so 120 frames contain many.
        wrapped = wrapped || t < last;
        last = t;
        maxTime = std::max(maxTime, t);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GT(maxTime, 0.08f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0);
    Frame();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioNullTiming, PlayAgainRestartsFromZeroAndCutsOffTheOldClip) {
    auto& s = Source(0.5f);
    s.Play();
    Frame(20);
    ASSERT_NEAR(s.Time(), 20 * kFrame, 1e-4);
    s.Play();
    EXPECT_FLOAT_EQ(s.Time(), 0);
    EXPECT_NEAR(FramesPlaying(s), 29, 1) << "a full length again, not the rest of the first";

    // A loop replaced by a short cue is gone once the cue ends.
    s.clip = Clip(2.0f);
    s.loop = true;
    s.Play();
    Frame(10);
    // Assigning the clip does not start it; the Play below does. The 0.1 s cue is 6 frames, so 5
    // are counted, and the 30 extra frames would expose the old loop if it came back.
    s.clip = Clip(0.1f);
    s.loop = false;
    s.Play();
    EXPECT_NEAR(FramesPlaying(s), 5, 1);
    Frame(30);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioNullTiming, FrozenTimeScaleDoesNotHoldTheClock) {
    w.time().timeScale = 0;
    auto& s = Source(0.5f);
    s.Play();
    Frame(15);
    EXPECT_NEAR(s.Time(), 15 * kFrame, 1e-4);
    // Half of the 30 frames are used up, so 15 remain and the last one ends the clip, which leaves
    // 14.
    EXPECT_NEAR(FramesPlaying(s), 14, 1);

    w.time().timeScale = 3;  // nor does fast motion speed it up
    s.Play();
    EXPECT_NEAR(FramesPlaying(s), 29, 1);
}

TEST_F(AudioNullTiming, PlayOnAwakeStartsWhenTheObjectWakes) {
    auto& s = w.CreateObject("music").AddComponent<AudioSource>();
    s.clip = Clip(1.0f);
    s.loop = true;
    s.isMusic = true;
    s.playOnAwake = true;
    EXPECT_FALSE(s.isPlaying());
    // playOnAwake takes effect here, so the fields above have to be set before the object wakes.
    w.FlushAwake();
    EXPECT_TRUE(s.isPlaying());
    Frame(120);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioNullTiming, SourceWithoutClipOrEmptyClipNeverPlays) {
    auto& s = Source(0.5f);
    s.Play();
    s.clip = nullptr;
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "nothing to play still cuts off the old clip";
    s.clip = AudioClip::Make("empty", {});
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0);
}

// Both clips loop, so a source found stopped was stopped by the switch and not by running out.
TEST_F(AudioNullTiming, InactiveOrDisabledSourceStops) {
    auto& a = Source(1.0f, true, "a");
    auto& b = Source(1.0f, true, "b");
    a.Play();
    b.Play();
    Frame();
    a.gameObject().SetActive(false);
    b.enabled = false;
    Frame();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    a.gameObject().SetActive(true);
    Frame();
    EXPECT_FALSE(a.isPlaying()) << "reactivating does not resume a stopped cue";
}

TEST_F(AudioNullTiming, DestroyedSourcesGiveBackTheirVoice) {
    auto& a = Source(1.0f, false, "a");
    auto& b = Source(1.0f, false, "b");
    w.FlushAwake();
    EXPECT_EQ(audio.VoicesInUse(), 2) << "voices are handed out as sources wake";
    a.Play();
    // The source is destroyed while its clip is still playing, and its voice must come back all
    // the same.
    w.Destroy(a.Object());
    Frame();
    EXPECT_EQ(audio.VoicesInUse(), 1);

    // The freed voice is reused, and nothing of the old source plays on it.
    auto& c = Source(0.2f, false, "c");
    w.FlushAwake();
    EXPECT_EQ(audio.VoicesInUse(), 2);
    EXPECT_FALSE(c.isPlaying());
    // Playing b must not make c appear to play, so the two have to hold different voices.
    b.Play();
    EXPECT_FALSE(c.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST(AudioWithoutSystem, SourceStaysSilentAndNeverPlays) {
    World w;
    auto& s = w.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = AudioClip::Make("tone", synth::Tone(synth::Wave::Sine, 440, 0.5f));
    s.playOnAwake = true;
    // The step wakes the object, so playOnAwake is tried without a system before the explicit Play
    // is.
    w.Step(1 / 60.0f);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0);
}

// A world keeps the audio system it got first. The second call asks for a device backend, but the
// request is ignored and the backend stays null.
TEST(AudioInstall, SecondInstallReturnsTheSameSystem) {
    World w;
    auto& first = AudioSystem::Install(w, AudioBackendKind::Null);
    auto& second = AudioSystem::Install(w, AudioBackendKind::Device);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Backend(), AudioBackendKind::Null);
    EXPECT_EQ(w.GetSystem<AudioSystem>(), &first);
}
