/*
 * Checks when an audio clip's samples exist. Lazy clips carry a function that renders them on
 * first use, and a counter inside it shows how often that happens, also with two threads or after
 * a release. Clips made from samples hold them from the start.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"

using ember::AudioClip;

TEST(AudioClip, LazyClipKnowsItsLengthAndRendersOnceOnFirstUse) {
    std::atomic<int> renders{0};
    auto clip = AudioClip::MakeLazy("hum", 22050, [&renders] {
        ++renders;
        return std::vector<float>(22050, 0.25f);
    });
    // Known before rendering: 22050 samples over 0.5 s is a default rate of 44100.
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_FALSE(clip->Empty());
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_EQ(renders, 0);

    // Two threads asking at once (a worker warming it, the mixer playing it) share one render.
    std::vector<float> seen[2];
    // Each thread writes its own element, and the join comes before either is read.
    std::thread other([&] { seen[1] = clip->Samples(); });
    seen[0] = clip->Samples();
    other.join();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip->IsRendered());
    EXPECT_EQ(seen[0].size(), 22050u);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST(AudioClip, MadeClipIsRenderedAndEmptyOneIsEmpty) {
    auto clip = AudioClip::Make("click", {0.5f, -0.5f}, 8000);
    EXPECT_TRUE(clip->IsRendered());
    EXPECT_EQ(clip->SampleCount(), 2u);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000);
    EXPECT_TRUE(AudioClip::Make("none", {})->Empty());
}

TEST(AudioClip, ReleasedLazySamplesComeBackOnlyWhenAskedFor) {
    std::atomic<int> renders{0};
    auto clip = AudioClip::MakeLazy("loop", 4, [&renders] {
        ++renders;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
    });
    clip->Prepare();
    EXPECT_EQ(renders, 1);
    clip->ReleaseSamples();
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_EQ(clip->SampleCount(), 4u) << "the length outlives the samples";
    // Prepare renders a clip that was never rendered, but after a release just Samples does.
    clip->Prepare();  // warming ahead does not bring back what was let go
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(renders, 2);

    auto made = AudioClip::Make("click", {0.5f, -0.5f});
    // Without a render function the samples would be lost, so the release is ignored.
    made->ReleaseSamples();  // nothing could make them again
    EXPECT_TRUE(made->IsRendered());
    EXPECT_EQ(made->Samples().size(), 2u);
}
