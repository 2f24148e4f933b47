#include <gtest/gtest.h>

#include "content/menu/MenuSounds.hpp"

// The menu's clips promise their lengths before synthesis (a silent run times them by those
// alone), and keep the promise once made.
TEST(MenuSounds, ClipsKeepTheLengthTheyPromise) {
    const content::MenuSounds& s = content::GetMenuSounds();
    for (const ember::AudioClipPtr& clip : {s.select, s.music}) {
        SCOPED_TRACE(clip->name);
        const std::size_t promised = clip->SampleCount();
        EXPECT_GT(promised, 0u);
        EXPECT_EQ(clip->Samples().size(), promised);
    }
}
