#pragma once

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiText.hpp"

// Small builders shared by every scene's UI: the menu screens, the fight's HUD, controls and
// panels, the loading and ads scenes.
namespace content::widgets {

template <class T>
T& AddWidget(ember::World& world, std::string name, ember::Rect rect, ember::GameObject* parent) {
    auto& widget = world.CreateObject(std::move(name), parent).AddComponent<T>();
    widget.rect = rect;
    return widget;
}

inline ember::UiText& AddText(ember::World& world, std::string name, ember::GameObject* parent,
                              ember::Rect rect, std::string text, float size,
                              ember::TextAlign align = ember::TextAlign::Center,
                              ember::Color color = {255, 255, 255, 255}) {
    auto& t = AddWidget<ember::UiText>(world, std::move(name), rect, parent);
    t.text = std::move(text);
    t.fontSize = size;
    t.align = align;
    t.color = color;
    t.shadow = true;  // read over any backdrop
    return t;
}

template <class T>
ember::ComponentRef<T> RefTo(T& component) {
    return ember::ComponentRef<T>(component.Object(), &component);
}

}  // namespace content::widgets
