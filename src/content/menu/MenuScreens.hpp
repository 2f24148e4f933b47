#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace ember {
class UiButton;
}

namespace ember::game {
class ButtonController;
}

// The screens of the menu scene, one builder each, called by BuildMenuScene. Each builds its
// panel under `root`, hidden unless it is the main menu, and hands the controller its objects.
namespace content {

void BuildMainMenu(ember::World& world, ember::GameObject& root, ember::game::ButtonController& bc);
void BuildSettingsPanel(ember::World& world, ember::GameObject& root,
                        ember::game::ButtonController& bc);
void BuildSelectScreen(ember::World& world, ember::GameObject& root,
                       ember::game::ButtonController& bc);
void BuildShopScreen(ember::World& world, ember::GameObject& root,
                     ember::game::ButtonController& bc);
void BuildStoryMap(ember::World& world, ember::GameObject& root, ember::game::ButtonController& bc);
// The control of a locked head on the select screen: it opens the unlock dialog.
void BindLockedHead(ember::UiButton& lockedLook, ember::game::ButtonController& bc, int fighter);

class ControlLayoutEditor;
// The layout editor of the fight's controls, hidden; the settings box opens it.
ControlLayoutEditor& BuildLayoutEditor(ember::World& world, ember::GameObject& root,
                                       ember::game::ButtonController& bc);
// Leaves the settings box for the editor, showing the stored layout.
void OpenLayoutEditor(ember::game::ButtonController& bc, ControlLayoutEditor& editor);

void BuildLoadingPanel(ember::World& world, ember::GameObject& root,
                       ember::game::ButtonController& bc);

}  // namespace content
