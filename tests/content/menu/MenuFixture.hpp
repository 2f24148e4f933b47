#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/World.hpp"
#include "engine/input/Key.hpp"
#include "game/data/GameState.hpp"

namespace ember {
class AudioSource;
class Store;
}  // namespace ember
namespace ember::game {
class ButtonController;
}

// A headless world with the game's content and a private store, opened on the menu scene the
// way the program starts, and driven through the real loop: taps go through the UI system's
// pointer path, keys through the platform's key path.
class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture();
    ~MenuFixture() override;

    static constexpr float kFrame = 1.0f / 60.0f;

    // From the loading scene to the menu's first frame (its start has run).
    void OpenMenu();
    void Step(int frames = 1);
    // Presses and releases the shown button of that object (scrolling a list to it first).
    void Tap(std::string_view name);
    void TapKey(ember::Key key);  // down for one frame, up the next

    // Any object of the scene by name, shown or not; fails the test when there is none.
    ember::GameObject& Object(std::string_view name) const;
    bool Shown(std::string_view name) const { return Object(name).ActiveInHierarchy(); }
    std::string Text(std::string_view name) const;

    ember::game::ButtonController& Controller() const;
    ember::Store& SavedStore() const;
    // The effect source of the menu, its clip and whether it is playing now.
    ember::AudioSource& Effects() const;
    ember::AudioSource& Music() const;
    void SilenceEffects() const;

    ember::World world{7};
    ember::game::GameState& game{ember::game::InstallGameState(world)};
    std::filesystem::path storeDir;
};
