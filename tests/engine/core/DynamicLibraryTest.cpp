/*
 * Loads shared libraries by a list of candidate names and looks up functions in them, covering a
 * fallback to the second name, a missing symbol and a list where nothing loads.
 */
#include <gtest/gtest.h>

#include "engine/core/DynamicLibrary.hpp"

using namespace ember;

#ifndef __EMSCRIPTEN__
TEST(DynamicLibrary, OpensTheFirstNameThatLoadsAndSaysWhatIsMissing) {
    DynamicLibrary math{"libember-no-such-library.so.9", "libm.so.6"};
    ASSERT_TRUE(math.Ok()) << math.Error();
    auto* cosine = math.Get<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    // A failed lookup returns null and leaves the symbol's name in Error().
    EXPECT_EQ(math.Get<void()>("ember_no_such_function"), nullptr);
    EXPECT_NE(math.Error().find("ember_no_such_function"), std::string::npos) << math.Error();

    DynamicLibrary none{"libember-no-such-library.so.9", "libember-neither.so.1"};
    EXPECT_FALSE(none.Ok());
    EXPECT_NE(none.Error().find("libember-neither.so.1"), std::string::npos) << none.Error();
    EXPECT_EQ(none.Get<double(double)>("cos"), nullptr);
}
#endif
