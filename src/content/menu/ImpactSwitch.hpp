#pragma once

#include <string_view>

#include "engine/core/Component.hpp"

namespace content {

// One ON/OFF switch of the settings panel for an impact effect of the fight: shows the stored
// choice (missing: on) on its button and flips and saves it when pressed.
class ImpactSwitch : public ember::Component {
  public:
    std::string_view key;  // one of ImpactSettings' keys

    void Start() override { Show(); }
    void Flip();
    bool On() const;

  private:
    void Show();
};

}  // namespace content
