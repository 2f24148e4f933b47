#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/UiText.hpp"

// Small helpers the front end's sources share: scene objects may be missing in a trimmed
// scene (tests build only what they need), so every step tolerates an empty reference.
namespace ember::game::menu {

inline void Show(const ember::ObjectRef& object) {
    if (ember::GameObject* o = object.Get()) o->SetActive(true);
}

inline void Hide(const ember::ObjectRef& object) {
    if (ember::GameObject* o = object.Get()) o->SetActive(false);
}

inline void ShowIf(const ember::ObjectRef& object, bool shown) {
    if (ember::GameObject* o = object.Get()) o->SetActive(shown);
}

inline void SetText(const ember::ComponentRef<ember::UiText>& text, std::string value) {
    if (ember::UiText* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace ember::game::menu
