#pragma once

#include <span>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace ember::game {

// Turns an effect once, when it is created, about the vertical axis towards the side a fighter
// faces, so that effects built in depth point the right way. A later turn of the fighter leaves
// the effect as it is. Which fighter and how far come from a preset (see facing:: below).
class FacingRotation : public ember::Component {
  public:
    enum class Fighter { Hero, Enemy };

    struct Preset {
        std::string_view name;
        Fighter fighter;
        float angle;  // degrees when the fighter faces right; the negative when it faces left
    };

    explicit FacingRotation(const Preset& preset) : preset_(preset) {}

    const Preset& preset() const { return preset_; }
    void Start() override;

  private:
    Preset preset_;
};

// The turns the effects use, under the names scene content knows them by.
namespace facing {
using F = FacingRotation::Fighter;
inline constexpr FacingRotation::Preset ETestScript{"ETestScript", F::Enemy, 12};
inline constexpr FacingRotation::Preset ETestScript2{"ETestScript2", F::Enemy, 25};
inline constexpr FacingRotation::Preset ETestScript3{"ETestScript3", F::Enemy, 100};
inline constexpr FacingRotation::Preset ETestScript4{"ETestScript4", F::Enemy, 70};
inline constexpr FacingRotation::Preset TesttScript{"TesttScript", F::Hero, 12};
inline constexpr FacingRotation::Preset TesttScript2{"TesttScript2", F::Hero, 25};
inline constexpr FacingRotation::Preset TestScript3{"TestScript3", F::Hero, 100};
inline constexpr FacingRotation::Preset TestScript4{"TestScript4", F::Hero, 70};

// Every preset, for content that names one in data.
std::span<const FacingRotation::Preset> All();
// The preset of that name, or nullptr.
const FacingRotation::Preset* Find(std::string_view name);
}  // namespace facing

}  // namespace ember::game
