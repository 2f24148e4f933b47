#pragma once

#include <filesystem>

namespace ember {
class World;
}

namespace ember::test {

// Gives a headless world every engine service (silent audio), a store in `storeDir` and the
// game's content, as the program does before its first scene; a content error fails the test.
void InstallContentWorld(ember::World& world, const std::filesystem::path& storeDir);

}  // namespace ember::test
