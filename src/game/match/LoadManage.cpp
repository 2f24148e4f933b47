/*
 * Start launches a routine that requests the menu scene, then checks the load once a frame until
 * it is done.
 */
#include "game/match/LoadManage.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/data/GameNames.hpp"

namespace ember::game {

void LoadManage::Start() {
    StartRoutine("LoadYourAsyncScene", LoadYourAsyncScene());
}

// Counts frames, not time, like the director's load.
Routine LoadManage::LoadYourAsyncScene() {
    AsyncOperationPtr load = world().LoadSceneAsync(scenes::kMenuScene);
    while (load && !load->isDone()) {
        // Progress 0.5 sets the bar to 50.
        if (UiSlider* bar = progressBarL.Get()) bar->SetValue(load->progress() * 100);
        co_await NextFrame{};
    }
}

}  // namespace ember::game
