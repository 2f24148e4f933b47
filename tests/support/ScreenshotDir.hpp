#pragma once

#include <filesystem>

namespace ember::test {

// For the on-demand screenshot tools: points SDL at its offscreen video driver, which draws
// without a display, and returns where the pictures go: $EMBER_SHOT_DIR, else /tmp/ember-shots,
// made if missing.
std::filesystem::path PrepareScreenshotDir();

}  // namespace ember::test
