#pragma once

#include <memory>

#include "engine/core/Handle.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/UiElement.hpp"
#include "engine/ui/UiText.hpp"

namespace ember::game {
class ButtonController;
}

namespace content {

// The head of the fighter the unlock dialog offers, with its name in `nameText`; it follows
// the controller's offer, so the one dialog serves every row and every locked head.
class OfferedFighterView : public ember::UiElement {
  public:
    OfferedFighterView() { raycastTarget = false; }

    ember::ComponentRef<ember::game::ButtonController> controller;
    ember::ComponentRef<ember::UiText> nameText;

    void Update() override;
    void Draw(ember::Painter& painter, ember::Rect screen) const override;

  private:
    int Offered() const;
    mutable int paintedFor_ = 0;
    mutable std::shared_ptr<ember::Image> head_;
};

}  // namespace content
