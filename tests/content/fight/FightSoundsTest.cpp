#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/fight/FightSounds.hpp"

using ember::AudioClipPtr;

namespace {

struct ClipCase {
    const char* what;
    AudioClipPtr clip;
    float minSeconds, maxSeconds;
    bool loops;
};

std::vector<ClipCase> Cases() {
    const content::FightSounds& s = content::GetFightSounds();
    return {
        {"button", s.button, 0.03f, 0.15f, false},
        {"tick", s.tick, 0.05f, 0.3f, false},
        {"horn", s.horn, 0.5f, 1.5f, false},
        {"punch", s.punch, 0.15f, 0.5f, false},
        {"small ball", s.smallBall, 0.2f, 0.8f, false},
        {"big ball", s.bigBall, 0.4f, 1.2f, false},
        {"small explosion", s.expSmall, 0.3f, 1.0f, false},
        {"big explosion", s.expBig, 0.8f, 2.5f, false},
        {"teleport whoosh", s.whoosh, 0.2f, 0.8f, false},
        {"charge", s.charge, 1.0f, 4.0f, true},
        {"fight music", s.fightMusic, 20.0f, 30.0f, true},
    };
}

float LargestStep(const std::vector<float>& x) {
    float largest = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        largest = std::max(largest, std::abs(x[i] - x[i - 1]));
    return largest;
}

// Root mean square level of each window of the given length.
std::vector<float> WindowLevels(const std::vector<float>& x, int sampleRate, float seconds) {
    const std::size_t n = static_cast<std::size_t>(sampleRate * seconds);
    std::vector<float> levels;
    for (std::size_t at = 0; at + n <= x.size(); at += n) {
        double sum = 0;
        for (std::size_t i = at; i < at + n; ++i) sum += x[i] * x[i];
        levels.push_back(static_cast<float>(std::sqrt(sum / n)));
    }
    return levels;
}

TEST(FightSounds, ClipsHaveSaneLengthsAndLevels) {
    for (const ClipCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.clip, nullptr);
        // The length is promised before synthesis (headless runs time sounds by it alone).
        const std::size_t promised = c.clip->SampleCount();
        const std::vector<float>& x = c.clip->Samples();
        EXPECT_EQ(x.size(), promised);
        EXPECT_EQ(c.clip->sampleRate, 44100);
        EXPECT_GE(c.clip->Length(), c.minSeconds);
        EXPECT_LE(c.clip->Length(), c.maxSeconds);
        float peak = 0;
        for (float v : x) peak = std::max(peak, std::abs(v));
        EXPECT_GE(peak, 0.5f) << "too quiet";
        EXPECT_LT(peak, 0.95f) << "no headroom: clips in the mix";
        if (!c.loops) {
            // Struck from silence into silence: no click at either end.
            EXPECT_LT(std::abs(x.front()), 0.01f);
            EXPECT_LT(std::abs(x.back()), 0.01f);
        }
    }
}

float Rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += x[i] * x[i];
    return static_cast<float>(std::sqrt(sum / count));
}

// The lag (within [minLag, maxLag]) at which the middle of the clip best matches itself: the
// period of a steady hum.
std::size_t Period(const std::vector<float>& x, std::size_t minLag, std::size_t maxLag) {
    const std::size_t from = x.size() / 2, count = 4096;
    std::size_t best = minLag;
    double bestScore = -1e30;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        double score = 0;
        for (std::size_t i = from; i < from + count; ++i) score += x[i] * x[i - lag];
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// How far the loop, played round and round, differs from itself one period earlier over the
// period that starts at `at`.
double RepeatError(const std::vector<float>& x, std::size_t period, std::size_t at) {
    const std::size_t n = x.size();
    double sum = 0;
    for (std::size_t t = at; t < at + period; ++t) {
        const double d = x[t % n] - x[(t + n - period) % n];
        sum += d * d;
    }
    return sum / period;
}

TEST(FightSounds, LoopsRunOnWithoutASeam) {
    for (const ClipCase& c : Cases()) {
        if (!c.loops) continue;
        SCOPED_TRACE(c.what);
        const std::vector<float>& x = c.clip->Samples();
        // Played end to start, the join must be no harder than any step within the clip.
        EXPECT_LE(std::abs(x.front() - x.back()), LargestStep(x));
        // Neither end fades: each comes round no quieter than the quiet moments inside.
        const float edge = 0.02f;
        auto windows = WindowLevels(x, c.clip->sampleRate, edge);
        std::sort(windows.begin(), windows.end());
        const float quiet = windows[windows.size() / 20];
        const std::size_t count = static_cast<std::size_t>(edge * c.clip->sampleRate);
        EXPECT_GE(Rms(x, 0, count), quiet);
        EXPECT_GE(Rms(x, x.size() - count, count), quiet);
        // And no stretch falls silent: the loop keeps going for as long as it is on.
        for (float window : WindowLevels(x, c.clip->sampleRate, 0.25f)) ASSERT_GT(window, 0.02f);
    }
}

// A steady hum repeats itself every period; across the join it must do so as well as it does
// just before and just after, or each pass round the loop clicks.
TEST(FightSounds, ChargeHumRepeatsAcrossItsJoin) {
    const std::vector<float>& x = content::GetFightSounds().charge->Samples();
    const std::size_t period = Period(x, 220, 2200);  // 20..200 Hz
    const std::size_t n = x.size();
    const double across = RepeatError(x, period, n);
    const double before = RepeatError(x, period, n - 4 * period);
    const double after = RepeatError(x, period, 3 * period);
    EXPECT_LT(across, 2 * std::max(before, after) + 1e-6)
        << "period " << period << ": before " << before << " after " << after;

    // It pulses, but never swells or dies away.
    const auto levels = WindowLevels(x, 44100, 0.1f);
    const auto [quiet, loud] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*loud / *quiet, 2.5f);
}

TEST(FightSounds, EveryCueSoundsDifferent) {
    const auto cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(cases[i].clip->Samples(), cases[j].clip->Samples())
                << cases[i].what << " and " << cases[j].what;
}

}  // namespace
