#include "content/Content.hpp"

namespace content {

void RegisterContent(ember::World& world) {
    // The loading scene opens the menu once the menu exists; until then it is an empty stage.
    world.RegisterScene(kFirstScene, [](ember::World&) {});
}

}  // namespace content
