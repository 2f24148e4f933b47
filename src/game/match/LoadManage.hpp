#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace ember {
class UiSlider;
}

namespace ember::game {

// The loading scene's controller: loads "MenuScene" at once behind a progress bar.
class LoadManage : public ember::Component {
  public:
    ember::ComponentRef<ember::UiSlider> progressBarL;

    void Start() override;
    ember::Routine LoadYourAsyncScene();
};

}  // namespace ember::game
