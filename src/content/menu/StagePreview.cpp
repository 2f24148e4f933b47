/*
 * Paints a stage's sky and ground once, keeps them by stage number, and draws them into the
 * element's rectangle.
 */
#include "content/menu/StagePreview.hpp"

#include <map>
#include <mutex>
#include <utility>

#include "content/art/StagePainter.hpp"

namespace content {

using namespace ember;

namespace {

struct Layers {
    std::shared_ptr<Image> sky, ground;
};

// The returned reference stays valid after the lock is released: a std::map doesn't move its
// entries, and nothing here erases them.
const Layers& LayersOf(int stage) {
    static std::mutex mutex;
    static std::map<int, Layers> cache;
    const std::lock_guard lock(mutex);
    Layers& layers = cache[stage];
    if (!layers.sky) {
        layers.sky = PaintBackground(stage, 1280, 720);
        layers.ground = PaintGround(stage, 1280, 220);
    }
    return layers;
}

}  // namespace

void StagePreview::Draw(Painter& painter, Rect screen) const {
    const Layers& layers = LayersOf(stage);
    painter.DrawImage(*layers.sky, screen, {255, 255, 255, 255});
    const float top = screen.y + floorY;
    // With floorY 510 on a 720-high screen the strip is 210 high.
    painter.DrawImage(*layers.ground, {screen.x, top, screen.w, screen.y + screen.h - top},
                      {255, 255, 255, 255});
}

}  // namespace content
