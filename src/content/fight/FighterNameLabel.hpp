#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class UiText;
}

namespace content {

// Shows the display name of the fighter tagged `fighterTag` ("Player" or "Enemy"). The fighters
// are created after the scene is built and replaced on a restart or a new opponent, so the
// label looks again whenever the one it shows is gone.
class FighterNameLabel : public ember::Component {
  public:
    std::string fighterTag;
    ember::ComponentRef<ember::UiText> text;

    void Update() override;

  private:
    ember::ObjectRef shown_;
};

}  // namespace content
