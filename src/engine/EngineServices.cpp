/*
 * Installs the engine's systems into a world in a fixed order, with audio only when a kind is
 * given.
 */
#include "engine/EngineServices.hpp"

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ember {

void InstallEngineServices(World& world, std::optional<AudioBackendKind> audio) {
    PhysicsWorld::Install(world);
    AnimatorSystem::Install(world);
    RenderSystem& render = RenderSystem::Install(world);
    if (audio) AudioSystem::Install(world, *audio);
    UiSystem& ui = UiSystem::Install(world);
    // Needs both references returned by the installs above, so it comes last.
    render.AddScreenLayer(&ui);
}

}  // namespace ember
