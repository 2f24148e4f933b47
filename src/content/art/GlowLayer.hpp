#pragma once

#include <vector>

#include "content/art/ShapeFill.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace content::art {

// A scratch layer for see-through shapes that pile up (auras). They are combined here with
// cheap premultiplied maths and blended onto the image once, instead of blending every layer
// into the image pixel by pixel.
class GlowLayer {
  public:
    // The layer covers the rectangle [x, x + w) x [y, y + h) of the image it is drawn onto.
    GlowLayer(int x, int y, int w, int h);

    void Fill(const Shape& shape, ember::Color c);  // shape in image coordinates
    void DrawOnto(ember::Image& img) const;

  private:
    struct Premultiplied {
        float r = 0, g = 0, b = 0, a = 0;
    };
    void Put(int x, int y, ember::Color c, float cover);

    int x_, y_, w_, h_;
    std::vector<Premultiplied> px_;
};

}  // namespace content::art
