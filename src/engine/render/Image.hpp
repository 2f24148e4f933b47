#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Math.hpp"

namespace ember {

// An RGBA pixel buffer that content code paints at start (procedural art). Row 0 is the top.
// Painting blends with straight alpha ("source over").
class Image {
  public:
    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) = default;
    Image& operator=(Image&&) = default;

    // An image whose size is known now and whose pixels `paint` makes the first time anything
    // reads or changes them (once, also when threads race for it), so art laid out but never
    // drawn is never painted. The painted image must have the promised size.
    static std::shared_ptr<Image> Deferred(int width, int height, std::function<Image()> paint);
    // Whether the pixels are held now (a deferred image not yet painted, or released, has none).
    bool IsPainted() const;
    // A deferred image never changed since it was painted can let its pixels go: they are
    // painted again, the same picture under the same Version, when next read (a texture holds
    // them meanwhile). No other thread may be reading them. Does nothing to other images.
    bool CanRepaint() const { return pending_ != nullptr; }
    void ReleasePixels() const;
    // Or it lets them go but keeps them run-length packed, when the runs take at most half
    // their bytes (painted art of flat runs, such as a backdrop, packs to a tenth or less): read
    // back a row at a time, or in full, without painting again. False, with nothing changed,
    // for pixels that do not pack and for other images.
    bool PackPixels() const;
    bool IsPacked() const;
    // Row y (0 <= y < Height()) of the pixels: unpacked into `scratch` (Width() pixels) when only
    // packed ones are held, so the whole picture is never made; else a pointer into the pixels.
    const Color* Row(int y, Color* scratch) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Color>& Pixels() const {
        Realize();
        return pixels_;
    }
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);    // no blending; ignores points outside
    void Blend(int x, int y, Color c);  // source-over blending; ignores points outside

    // Filled shapes with anti-aliased edges, in pixel coordinates.
    void FillRect(float x, float y, float w, float h, Color c);
    void FillCircle(float cx, float cy, float r, Color c);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    void FillPolygon(const std::vector<Vec2>& points, Color c);
    // A thick segment with round ends (limbs, strokes).
    void DrawLine(Vec2 a, Vec2 b, float thickness, Color c);
    // Circle/ellipse outline of the given thickness.
    void StrokeEllipse(float cx, float cy, float rx, float ry, float thickness, Color c);
    // Copies another image on top of this one at (x, y), blending.
    void Draw(const Image& other, int x, int y);

    // Bumps whenever the pixels change, so backends know to upload again.
    std::uint32_t Version() const { return pending_ ? PendingVersion() : version_; }

  private:
    // The packed pixels: runs of one colour, never across rows; row y is runs
    // [rowRuns[y], rowRuns[y + 1]).
    struct Packed {
        std::vector<Color> colors;
        std::vector<std::uint16_t> lengths;
        std::vector<std::uint32_t> rowRuns;
    };
    static void Unpack(const Packed& packed, int y, Color* out);
    struct Pending;
    void Realize() const {
        if (pending_) PaintPending();
    }
    void PaintPending() const;
    std::uint32_t PendingVersion() const;
    // Before a change: the pixels are painted, and from now on the image's own.
    void Edit() {
        Realize();
        pending_.reset();
    }

    int width_ = 0, height_ = 0;
    mutable std::vector<Color> pixels_;
    mutable std::uint32_t version_ = 0;
    std::shared_ptr<Pending> pending_;  // set on a deferred image until it is changed
};

// An image placed in the world: pixelsPerUnit sets its world size, pivot (0..1, from the
// bottom-left) the point that sits on the object's position. A sprite may leave its image to
// `paint`, which runs the first time the sprite is drawn (on the drawing thread), so art that
// is never shown is never painted.
struct Sprite {
    mutable std::shared_ptr<Image> image;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    mutable std::function<std::shared_ptr<Image>()> paint;

    // The image, painted now if it was left to `paint`.
    const std::shared_ptr<Image>& Picture() const {
        if (!image && paint) {
            image = paint();
            paint = nullptr;
        }
        return image;
    }
    bool HasPicture() const { return image || paint; }
    Vec2 WorldSize() const {
        const auto& picture = Picture();
        return picture ? Vec2{picture->Width() / pixelsPerUnit, picture->Height() / pixelsPerUnit}
                       : Vec2{};
    }
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace ember
