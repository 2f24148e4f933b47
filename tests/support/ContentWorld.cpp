/*
 * Prepares a world for tests by adding the engine services, then a store kept in progress.db, then
 * the content.
 */
#include "support/ContentWorld.hpp"

#include <gtest/gtest.h>

#include <string>

#include "content/Content.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/store/StoreService.hpp"

namespace ember::test {

void InstallContentWorld(ember::World& world, const std::filesystem::path& storeDir) {
    InstallEngineServices(world, AudioBackendKind::Null);
    world.AddSystem<StoreService>(Store::Open(storeDir / "progress.db"));
    std::string error;
    // ADD_FAILURE records the error but does not stop the test, so the caller still carries on.
    if (!content::RegisterContent(world, &error)) ADD_FAILURE() << error;
}

}  // namespace ember::test
