#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace ember {
class UiText;
}

namespace content {

// Counts a result box's coin award up from 0 each time the box appears: the director writes
// the award into `source` ("X " and the number), which is never drawn; `shown` counts up to it
// in real time, since the fight behind the box stands at time scale 0.
class AwardCountUp : public ember::Component {
  public:
    ember::ComponentRef<ember::UiText> source;
    ember::ComponentRef<ember::UiText> shown;
    float seconds = 0.8f;

    void Update() override;

  private:
    std::string counted_;
    long long lastFrame_ = -2;
    float elapsed_ = 0;
    int target_ = 0;
    bool numeric_ = false;
};

}  // namespace content
