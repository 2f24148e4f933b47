#pragma once

#include <memory>

#include "engine/render/Image.hpp"
#include "engine/ui/UiElement.hpp"

namespace content {

// A fighter's head or standing figure on a menu screen. The art is painted the first time the
// widget is drawn, so a menu with every fighter on it costs only what is on screen.
class FighterArtView : public ember::UiElement {
  public:
    FighterArtView() { raycastTarget = false; }

    enum class Kind { Head, Standing };
    int fighter = 1;
    Kind kind = Kind::Head;
    bool mirrored = false;  // a standing figure faces right; mirrored, it faces left
    ember::Color tint{255, 255, 255, 255};

    void Draw(ember::Painter& painter, ember::Rect screen) const override;

  private:
    mutable std::shared_ptr<ember::Image> image_;
};

}  // namespace content
