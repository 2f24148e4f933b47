#pragma once

#include <vector>

#include "content/art/ShapeFill.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace content::art {

// A scratch canvas in premultiplied colour. A fighter frame is built here from many overlapping
// shapes with cheap arithmetic, then blended onto its image in one pass; painting the image
// shape by shape costs several times more.
class PaintCanvas {
  public:
    // The canvas covers the rectangle [x, x + w) x [y, y + h) of the image it is drawn onto;
    // all shapes are given in that image's coordinates.
    PaintCanvas(int x, int y, int w, int h);

    void Fill(const Shape& shape, ember::Color c);
    void Circle(ember::Vec2 centre, float r, ember::Color c);
    void Ellipse(ember::Vec2 centre, float rx, float ry, ember::Color c);
    // A thick segment with round ends.
    void Line(ember::Vec2 a, ember::Vec2 b, float width, ember::Color c);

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
