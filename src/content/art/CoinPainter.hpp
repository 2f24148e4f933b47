#pragma once

#include <memory>

#include "engine/render/Image.hpp"

namespace content {

// The game's one coin, px by px, wherever coins show (menus, shop, result boxes, ads), in its
// own colours (not tinted): a gold disc with a rim, a flame stamped in the middle and a glint.
std::shared_ptr<ember::Image> PaintCoin(int px);

// A close mark (a white cross on transparent), px by px.
std::shared_ptr<ember::Image> PaintCloseMark(int px);

}  // namespace content
