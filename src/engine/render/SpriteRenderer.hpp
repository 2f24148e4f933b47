#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Painter.hpp"

namespace ember {

class RenderSystem;

// Draws a sprite at the object's interpolated position, tinted, mirrored when the object's
// x scale is negative (and upside down when its y scale is). Sprites and particle systems draw
// in ascending sortingOrder; equal orders keep their creation order.
class SpriteRenderer : public Component {
  public:
    SpritePtr sprite;
    Color color{255, 255, 255, 255};  // multiplies the image, alpha included
    int sortingOrder = 0;
    // Brightens the sprite towards white (0 none, 255 most): drawn again, added, at this alpha.
    std::uint8_t glow = 0;
    bool visible = true;

    // Where the sprite lands on the reference canvas this frame.
    struct Quad {
        std::shared_ptr<Image> image;
        Rect rect;   // reference pixels, the image's full extent
        Vec2 pivot;  // the object's position, relative to rect's top-left
        bool flipX = false;
        bool flipY = false;
        float angle = 0;  // degrees clockwise on screen, about the pivot
        Color tint;
    };

    bool IsMirrored() const;
    // Drawn this frame: visible, enabled, active and holding an image.
    bool ShouldDraw() const;
    std::optional<Quad> ScreenQuad(const Camera& camera) const;

    SpriteRenderer() = default;
    ~SpriteRenderer() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Unregister();
    RenderSystem* system_ = nullptr;
};

}  // namespace ember
