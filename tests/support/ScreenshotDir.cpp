/*
 * Picks and creates the picture folder and sets SDL's video driver, which SDL reads when its video
 * starts.
 */
#include "support/ScreenshotDir.hpp"

#include <cstdlib>

namespace ember::test {

std::filesystem::path PrepareScreenshotDir() {
    const char* dir = std::getenv("EMBER_SHOT_DIR");
    std::filesystem::path out = dir ? dir : "/tmp/ember-shots";
    std::filesystem::create_directories(out);
    // The 1 replaces a driver already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return out;
}

}  // namespace ember::test
