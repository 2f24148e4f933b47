/*
 * Counts the frames it is asked to render without touching the world, and answers a screenshot
 * request with a warning and false.
 */
#include "engine/render/NullRenderer.hpp"

#include <spdlog/spdlog.h>

namespace ember {

void NullRenderer::Render(World&) {
    ++frames_;
}

bool NullRenderer::SaveScreenshot(const std::filesystem::path& path) {
    spdlog::warn(
        "screenshot {} not saved: the headless renderer draws nothing (run with a "
        "window)",
        path.string());
    return false;
}

}  // namespace ember
