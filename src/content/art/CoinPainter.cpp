#include "content/art/CoinPainter.hpp"

#include <vector>

namespace content {

using ember::Color;
using ember::Image;
using ember::Vec2;

namespace {

Image CoinPixels(int px) {
    Image img(px, px);
    const float s = static_cast<float>(px);
    const float c = s / 2;
    img.FillCircle(c, c + s * 0.03f, s * 0.47f, {120, 72, 12, 255});  // edge seen below
    img.FillCircle(c, c, s * 0.46f, {196, 132, 28, 255});             // rim
    img.FillCircle(c, c, s * 0.38f, {250, 196, 62, 255});             // face
    // A flame, the game's mark, pressed into the face.
    std::vector<Vec2> flame = {{0.50f, 0.22f}, {0.62f, 0.40f}, {0.66f, 0.56f},
                               {0.60f, 0.70f}, {0.50f, 0.76f}, {0.40f, 0.70f},
                               {0.34f, 0.56f}, {0.40f, 0.44f}, {0.45f, 0.52f}};
    for (Vec2& p : flame) p = p * s;
    img.FillPolygon(flame, {206, 138, 30, 255});
    img.FillEllipse(c - s * 0.15f, c - s * 0.17f, s * 0.09f, s * 0.05f, {255, 246, 200, 220});
    return img;
}

}  // namespace

// Painted once drawn: result boxes and prices laid out in a headless run never are.
std::shared_ptr<Image> PaintCoin(int px) {
    return Image::Deferred(px, px, [px] { return CoinPixels(px); });
}

std::shared_ptr<Image> PaintCloseMark(int px) {
    auto img = std::make_shared<Image>(px, px);
    const float s = static_cast<float>(px);
    const Color white{255, 255, 255, 255};
    img->DrawLine({s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}, s * 0.12f, white);
    img->DrawLine({s * 0.75f, s * 0.25f}, {s * 0.25f, s * 0.75f}, s * 0.12f, white);
    return img;
}

}  // namespace content
