#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/Painter.hpp"

namespace ember {

class SdlDrawList;
class SdlTextureCache;
class SdlTextCache;

// The window backend's Painter: records screen drawing into the frame's draw list, in reference
// pixels. Positions are rounded to whole pixels and images, texts and rounded rects are drawn
// from textures made at their drawn size, so every copy is unscaled.
class SdlPainter : public Painter {
  public:
    SdlPainter(SdlDrawList& list, SdlTextureCache& textures, SdlTextCache& text);

    void BeginFrame(long long frame);
    void EndFrame();  // closes clips left open

    void FillRect(Rect r, Color c) override;
    void FillRoundedRect(Rect r, float radius, Color c) override;
    void StrokeRect(Rect r, float thickness, Color c) override;
    void DrawImage(const Image& image, Rect r, Color tint) override;
    void DrawImageSmooth(const Image& image, Rect r, Color tint) override;
    void DrawText(std::string_view text, float sizePx, Vec2 anchor, TextAlign align,
                  Color c) override;
    Vec2 MeasureText(std::string_view text, float sizePx) override;
    void PushClip(Rect r) override;
    void PopClip() override;

  private:
    struct Shape {
        std::shared_ptr<Image> image;
        long long lastUsed;
    };
    struct ShapeKey {
        int w, h, radius;
        std::uint32_t colour;
        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    };
    struct ShapeHash {
        std::size_t operator()(const ShapeKey& k) const {
            std::uint64_t v =
                (std::uint64_t(k.w) << 40) ^ (std::uint64_t(k.h) << 20) ^ std::uint64_t(k.radius);
            return std::hash<std::uint64_t>()(v * 0x9E3779B97F4A7C15ull ^ k.colour);
        }
    };
    const std::shared_ptr<Image>& RoundedShape(int w, int h, int radius, Color c);
    void ApplyClip();

    SdlDrawList& list_;
    SdlTextureCache& textures_;
    SdlTextCache& text_;
    long long frame_ = 0;
    std::vector<SDL_Rect> clips_;
    std::unordered_map<ShapeKey, Shape, ShapeHash> shapes_;  // rounded rects by size and colour
};

}  // namespace ember
