/*
 * Times changing ten integer keys in an on-disk store and saving it, in a temp folder named after
 * the process and cleared beforehand, so that a run starts without old data.
 */
#include "engine/store/Store.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the game does after a match: a handful of keys changed, then one durable save.
void BM_StoreWriteTenKeysAndSave(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("ember-store-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::array<std::string, 10> keys;
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = std::string("M").append(std::to_string(i + 1));
    {
        // Lives in an inner block so that it is released before its folder is removed.
        auto store = ember::Store::Open(dir / "progress.db");
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (size_t i = 0; i < keys.size(); ++i) {
                // The growing round changes each key every time: M1 gets 1, then 2; M10 gets 10,
                // then 11.
                store->SetInt(keys[i], round + static_cast<int>(i));
            }
            if (!store->Save()) {
                state.SkipWithError("Save failed");
                break;
            }
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWriteTenKeysAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
