#pragma once

#include <filesystem>
#include <string>

namespace ember {
class World;
}

// A headless world with every engine service (silent audio), a store in the temp folder under
// `storeName` and the game's content; false with the reason when the content does not load.
bool OpenBenchWorld(ember::World& world, const std::string& storeName, std::string* error);

// Opens a versus fight of `hero` against `enemy`, as the fight button does, and steps past
// the countdown.
void OpenBenchFight(ember::World& world, int hero = 5, int enemy = 12);

// The folder of the benchmarks' stores.
std::filesystem::path BenchStoreDir(const std::string& storeName);
