#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/ContactSheet.hpp"

namespace {

// A tool more than a test: writes the art sheets to look at. Run with
// --gtest_also_run_disabled_tests --gtest_filter='ArtSheets*'; EMBER_ART_DIR picks the folder
// (default: the temp folder) and EMBER_ART_FIGHTER the fighter whose every pose is shown.
TEST(ArtSheets, DISABLED_WriteContactSheets) {
    const char* dir = std::getenv("EMBER_ART_DIR");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path();
    const char* who = std::getenv("EMBER_ART_FIGHTER");
    const int fighter = who ? std::atoi(who) : 1;
    for (const char* name : {"fighters.png", "backdrops.png"}) {
        const std::string path = (out / name).string();
        const bool ok = std::string(name) == "fighters.png"
                            ? content::WriteContactSheet(path, fighter)
                            : content::WriteBackdropSheet(path);
        ASSERT_TRUE(ok) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
}

}  // namespace
