#pragma once

#include <functional>
#include <string>

#include "content/Widgets.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiText.hpp"

// The menu scene's palette, type sizes and small builders, shared by every menu screen so they
// look like one game.
namespace content::menu_ui {

// Palette: night blue panels, ember orange for the main action, gold for coins and titles.
inline constexpr ember::Color kNight{14, 16, 28, 255};
inline constexpr ember::Color kPanel{30, 34, 54, 242};
inline constexpr ember::Color kPanelLight{46, 52, 80, 255};
inline constexpr ember::Color kEmber{232, 96, 36, 255};
inline constexpr ember::Color kGold{255, 204, 84, 255};
inline constexpr ember::Color kSteel{70, 92, 150, 255};
inline constexpr ember::Color kGreen{64, 168, 96, 255};
inline constexpr ember::Color kRed{196, 56, 56, 255};
inline constexpr ember::Color kMuted{168, 176, 198, 255};
inline constexpr ember::Color kWhite{255, 255, 255, 255};
inline constexpr ember::Color kClear{0, 0, 0, 0};

// Type sizes.
inline constexpr float kTitleSize = 44;
inline constexpr float kButtonSize = 30;
inline constexpr float kBodySize = 24;
inline constexpr float kSmallSize = 18;

// Draw order of the layers above the screens.
inline constexpr int kTopBarOrder = 40;
inline constexpr int kDialogOrder = 100;
inline constexpr int kLoadingOrder = 200;

using widgets::AddText;
using widgets::AddWidget;
using widgets::RefTo;

inline ember::UiButton& AddButton(ember::World& world, std::string name, ember::GameObject* parent,
                                  ember::Rect rect, std::string label, ember::Color base,
                                  std::function<void()> onPress) {
    auto& b = AddWidget<ember::UiButton>(world, std::move(name), rect, parent);
    b.label = std::move(label);
    b.labelSize = kButtonSize;
    b.cornerRadius = 16;
    b.SetBaseColor(base);
    // On press: a button hidden while held fires its release, which must not act again.
    b.onPress = std::move(onPress);
    return b;
}

// A panel covering the canvas: `color` may be clear to let the backdrop through.
inline ember::UiImage& AddScreen(ember::World& world, std::string name, ember::GameObject* parent,
                                 ember::Color color = kClear) {
    auto& panel = AddWidget<ember::UiImage>(world, std::move(name), {0, 0, 1280, 720}, parent);
    panel.color = color;
    return panel;
}

inline ember::UiImage& AddBox(ember::World& world, std::string name, ember::GameObject* parent,
                              ember::Rect rect, ember::Color color = kPanel) {
    auto& box = AddWidget<ember::UiImage>(world, std::move(name), rect, parent);
    box.color = color;
    box.cornerRadius = 22;
    return box;
}

// A rounded list scrolling a clear panel, on which the rows go.
struct ScrollList {
    ember::UiScrollView& view;
    ember::UiImage& content;
};

// The height of a list's panel: `lines` cells `cell` tall, `gap` between them, `pad` above and
// below.
constexpr float ListHeight(int lines, float cell, float gap, float pad) {
    return 2 * pad + lines * (cell + gap) - gap;
}

inline ScrollList AddScrollList(ember::World& world, std::string name, ember::GameObject* parent,
                                ember::Rect rect, ember::Color color, std::string contentName,
                                float contentHeight) {
    auto& view = AddWidget<ember::UiScrollView>(world, std::move(name), rect, parent);
    view.color = color;
    view.cornerRadius = 18;
    auto& content = AddWidget<ember::UiImage>(world, std::move(contentName),
                                              {0, 0, rect.w, contentHeight}, &view.gameObject());
    content.color = kClear;
    content.raycastTarget = false;
    view.SetContent(content);
    return {view, content};
}
}  // namespace content::menu_ui

namespace content::menu_ui {

// A control's action: calls an operation of the scene's controller, if it is still there.
template <class C, class... Args>
std::function<void()> Call(C& controller, void (C::*op)(Args...), Args... args) {
    ember::ComponentRef<C> ref(controller.Object(), &controller);
    return [ref, op, args...] {
        if (C* c = ref.Get()) (c->*op)(args...);
    };
}

}  // namespace content::menu_ui
