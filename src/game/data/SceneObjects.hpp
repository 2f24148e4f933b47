#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/UiText.hpp"

// Small helpers the menus and the match director share: scene objects may be missing in a
// trimmed scene (tests build only what they need), so every step tolerates an empty reference.
namespace ember::game::ui {

inline void Show(const ember::ObjectRef& object) {
    if (ember::GameObject* o = object.Get()) o->SetActive(true);
}

inline void Hide(const ember::ObjectRef& object) {
    if (ember::GameObject* o = object.Get()) o->SetActive(false);
}

inline void ShowIf(const ember::ObjectRef& object, bool shown) {
    if (ember::GameObject* o = object.Get()) o->SetActive(shown);
}

// Shows or hides the object a text sits on.
inline void ShowTextIf(const ember::ComponentRef<ember::UiText>& text, bool shown) {
    if (ember::UiText* t = text.Get()) t->gameObject().SetActive(shown);
}

inline void SetText(const ember::ComponentRef<ember::UiText>& text, std::string value) {
    if (ember::UiText* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace ember::game::ui
