/*
 * Checks the synth functions by measuring the signals they return instead of comparing them with
 * stored samples. Pitch is read from counted sign changes, loudness from peak and RMS, and shape
 * from sortedness and single samples at computed positions. Signals are made at one low sample
 * rate, which has to be passed to each call that takes one, because the expected lengths and
 * indices are worked out from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/Synth.hpp"

using namespace ember;
using namespace ember::synth;

namespace {

constexpr int kRate = 8000;  // small signals; the arithmetic does not depend on the rate

// Counts sign changes between neighbouring samples in [from, to). Zero counts as positive, so 1,
// 0, -1 is one crossing and a silent signal has none. The default end is cut down to the signal's
// size.
int ZeroCrossings(const Signal& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] >= 0) != (s[i] >= 0);
    return n;
}

float Rms(const Signal& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    // The divisor is at least 1, so an empty signal gives 0 instead of dividing by zero.
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(1, s.size() - from)));
}

}  // namespace

TEST(Synth, OscillatorsHaveLengthRangeAndPitch) {
    struct Case {
        std::string name;
        Wave wave;
        float hz;
        float seconds;
    };
    for (const Case& c : {Case{"sine", Wave::Sine, 440, 1}, Case{"square", Wave::Square, 220, 0.5f},
                          Case{"saw", Wave::Saw, 300, 1}, Case{"triangle", Wave::Triangle, 100, 2},
                          Case{"noise", Wave::Noise, 500, 1}}) {
        SCOPED_TRACE(c.name);
        Signal s = Tone(c.wave, c.hz, c.seconds, kRate);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(c.seconds * kRate)));
        EXPECT_LE(Peak(s), 1.0f);
        EXPECT_GT(Peak(s), 0.5f);
        float cycles = c.hz * c.seconds;
        if (c.wave == Wave::Noise) {  // about half the held levels change sign
            // For 500 Hz over one second this expects 500 crossings, give or take 75, since the
            // levels are random.
            EXPECT_NEAR(ZeroCrossings(s), cycles, cycles * 0.15f);
        } else {
            // A periodic wave changes sign twice per cycle, so the 440 Hz sine gives about 880;
            // the slack of 2 covers crossings that fall on the first or last sample.
            EXPECT_NEAR(ZeroCrossings(s), 2 * cycles, 2);
        }
    }
    EXPECT_NEAR(Tone(Wave::Sine, 440, 0.01f, kRate)[0], 0, 1e-6) << "starts at phase 0";
    EXPECT_NEAR(Tone(Wave::Triangle, 440, 0.01f, kRate)[0], 0, 1e-6);
}

TEST(Synth, SweepsGlideBetweenTheirEnds) {
    // Zero crossings count twice the cycles: the integral of the frequency over time.
    struct Case {
        Curve curve;
        float from, to;
        double expectedCycles;
    };
    // Over one second a linear sweep averages its ends: (200 + 800) / 2 = 500 cycles. An
    // exponential one integrates to (800 - 200) / ln(800 / 200), about 433 cycles, in either
    // direction. An exponential curve cannot start from 0 Hz, hence the linear mean of 200 in the
    // last case.
    for (Case c : {Case{Curve::Linear, 200, 800, 500.0},
                   Case{Curve::Exponential, 200, 800, 600 / std::log(4.0)},
                   Case{Curve::Exponential, 800, 200, 600 / std::log(4.0)},
                   Case{Curve::Exponential, 0, 400, 200.0}}) {  // 0 Hz: glides linearly
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Signal s = Sweep(Wave::Sine, c.from, c.to, 1, c.curve, kRate);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate));
        EXPECT_NEAR(ZeroCrossings(s), 2 * c.expectedCycles, 2 * c.expectedCycles * 0.02);
        // Rising and falling sweeps have the same total, so only comparing the halves shows which
        // way the pitch moves.
        int firstHalf = ZeroCrossings(s, 0, kRate / 2);
        int secondHalf = ZeroCrossings(s, kRate / 2);
        EXPECT_EQ(firstHalf < secondHalf, c.from < c.to) << firstHalf << " then " << secondHalf;
    }
}

TEST(Synth, EnvelopeRisesHoldsAndEndsInSilence) {
    struct Case {
        std::string name;
        Adsr adsr;
        float seconds;
        bool reachesFull;
    };
    for (const Case& c :
         {Case{"long", {0.01f, 0.05f, 0.5f, 0.2f}, 1.0f, true},
          Case{"no sustain", {0.0f, 0.1f, 0.0f, 0.1f}, 0.5f, true},
          Case{"shorter than attack+release", {0.2f, 0.1f, 0.5f, 0.2f}, 0.3f, false}}) {
        SCOPED_TRACE(c.name);
        int n = SampleCount(c.seconds, kRate);
        Signal env = Envelope(c.adsr, n, kRate);
        ASSERT_EQ(env.size(), static_cast<std::size_t>(n));
        EXPECT_FLOAT_EQ(env.back(), 0) << "release ends at the last sample";
        EXPECT_GE(*std::min_element(env.begin(), env.end()), 0);
        EXPECT_LE(*std::max_element(env.begin(), env.end()), 1);
        if (c.adsr.attack > 0) {
            EXPECT_FLOAT_EQ(env.front(), 0) << "no click at the start";
        }
        // In the last case attack and release need 0.4 s but the envelope has 0.3 s, so it must
        // stay below full level.
        EXPECT_EQ(*std::max_element(env.begin(), env.end()) > 0.99f, c.reachesFull);
        int releaseStart = n - SampleCount(c.adsr.release, kRate);
        // Walking backwards from the last sample to releaseStart, the values must not decrease.
        // The "long" case has 8000 samples and a release of 1600, so this covers 6400 to 7999.
        EXPECT_TRUE(std::is_sorted(env.rbegin(), env.rend() - releaseStart))
            << "the release only falls";
        if (c.reachesFull && c.adsr.sustain > 0) {
            // The sample just before the release must sit at the sustain level.
            EXPECT_NEAR(env[releaseStart - 1], c.adsr.sustain, 1e-3);
        }
    }

    Signal tone = Tone(Wave::Square, 200, 0.4f, kRate);
    ApplyEnvelope(tone, {0.01f, 0.05f, 0.6f, 0.1f}, kRate);
    EXPECT_FLOAT_EQ(tone.back(), 0);
    // At 0.2 s the attack and decay are over (0.06 s) and the release, from 0.3 s, has not begun,
    // so the magnitude is the sustain level; the sign depends on the square's phase.
    EXPECT_NEAR(std::abs(tone[SampleCount(0.2f, kRate)]), 0.6f, 1e-3);
}

TEST(Synth, FiltersPassTheirBandAndDampTheOther) {
    auto gainOf = [](std::function<void(Signal&)> filter, float hz) {
        Signal s = Tone(Wave::Sine, hz, 0.5f, kRate);
        filter(s);
        // Gain is the filtered RMS over the unfiltered one. Both skip the first 800 samples, so
        // the filter's settling does not count.
        return Rms(s, kRate / 10) / Rms(Tone(Wave::Sine, hz, 0.5f, kRate), kRate / 10);
    };
    auto low = [](Signal& s) { LowPass(s, 300, kRate); };
    auto high = [](Signal& s) { HighPass(s, 300, kRate); };
    EXPECT_GT(gainOf(low, 50), 0.95f);
    EXPECT_LT(gainOf(low, 3000), 0.2f);
    EXPECT_GT(gainOf(high, 3000), 0.85f);  // a one-pole filter tops out a little below 1
    EXPECT_LT(gainOf(high, 30), 0.2f);
}

TEST(Synth, MixingAndLevels) {
    Signal dst = {0.5f, 0.5f};
    // Gain 0.25 at offset 1: 0.5 + 0.25 = 0.75 at index 1, then two new samples of 0.25.
    MixInto(dst, {1, 1, 1}, 0.25f, 1);
    EXPECT_EQ(dst, (Signal{0.5f, 0.75f, 0.25f, 0.25f})) << "grows to hold the tail";
    // At offset -2 only the third source sample lands, on index 0: 0.5 + 1 = 1.5.
    MixInto(dst, {1, 1, 1}, 1, -2);
    EXPECT_EQ(dst, (Signal{1.5f, 0.75f, 0.25f, 0.25f})) << "a head before dst is dropped";
    Append(dst, {-1});
    EXPECT_EQ(dst.size(), 5u);

    struct Case {
        std::string name;
        Signal signal;
        float target;
        float expectedPeak;
    };
    Signal loud = Tone(Wave::Saw, 100, 0.1f, kRate);
    MixInto(loud, Tone(Wave::Square, 150, 0.1f, kRate));
    for (const Case& c :
         {Case{"summed loud", loud, 1.0f, 1.0f}, Case{"quiet", {0.01f, -0.02f, 0.005f}, 0.8f, 0.8f},
          Case{"silence stays silent", Signal(10, 0.0f), 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Signal s = c.signal;
        // The quiet signal peaks at 0.02 and is scaled by 40 to reach 0.8. Silence has no peak to
        // scale by, and a division by it would show up as a non-finite sample below.
        Normalize(s, c.target);
        EXPECT_NEAR(Peak(s), c.expectedPeak, 1e-6);
        for (float v : s) EXPECT_TRUE(std::isfinite(v));
    }

    Signal hot = {4, -4, 0.1f, 0};
    SoftClip(hot, 2);
    EXPECT_LT(Peak(hot), 1.0f);
    EXPECT_GT(hot[2], 0.1f) << "quiet parts come up";
    EXPECT_EQ(hot[3], 0);

    Signal fade(100, 1.0f);
    FadeOut(fade, 0.005f, kRate);  // 40 samples
    // The fade covers samples 60 to 99, so 59 is the last one left at full level.
    EXPECT_FLOAT_EQ(fade[59], 1);
    EXPECT_FLOAT_EQ(fade.back(), 0);
    EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));
}

TEST(Synth, NotesAndNoiseAreReproducible) {
    EXPECT_FLOAT_EQ(NoteHz(69), 440);
    // Nine semitones below 440 Hz: 440 * 2^(-9/12). Note 81 is twelve above, which doubles it.
    EXPECT_NEAR(NoteHz(60), 261.63f, 0.01f);
    EXPECT_FLOAT_EQ(NoteHz(81), 880);
    EXPECT_EQ(Noise(0.1f, kRate, 7), Noise(0.1f, kRate, 7));
    EXPECT_NE(Noise(0.1f, kRate, 7), Noise(0.1f, kRate, 8));
    Signal n = Noise(1, kRate, 3);
    EXPECT_LE(Peak(n), 1.0f);
    // The RMS of a uniform spread over -1..1 is 1 / sqrt(3), about 0.577.
    EXPECT_NEAR(Rms(n), 1 / std::sqrt(3.0f), 0.02f) << "uniform in -1..1";
    EXPECT_EQ(Silence(0.25f, kRate), Signal(kRate / 4, 0.0f));
}
