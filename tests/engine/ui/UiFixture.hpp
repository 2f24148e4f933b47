#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"

// A real world with a UI system, and helpers that build widgets whose buttons write
// "name+" on press and "name-" on release into `events`.
class UiFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    ember::World w;
    ember::UiSystem& ui = ember::UiSystem::Install(w);
    std::vector<std::string> events;

    template <class T>
    T& Make(const std::string& name, ember::Rect rect, ember::GameObject* parent = nullptr) {
        auto& element = w.CreateObject(name, parent).AddComponent<T>();
        element.rect = rect;
        return element;
    }

    ember::UiButton& Button(const std::string& name, ember::Rect rect,
                            ember::GameObject* parent = nullptr) {
        auto& b = Make<ember::UiButton>(name, rect, parent);
        b.onPress = [this, name] { events.push_back(name + "+"); };
        b.onRelease = [this, name] { events.push_back(name + "-"); };
        return b;
    }

    ember::UiImage& Panel(const std::string& name, ember::Rect rect,
                          ember::GameObject* parent = nullptr) {
        return Make<ember::UiImage>(name, rect, parent);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) w.Step(kFrame);
    }

    // One frame of keyboard: the platform feeds keys, the UI reads them, the world steps.
    void KeyFrame(std::vector<std::pair<ember::Key, bool>> changes) {
        w.input().BeginFrame();
        for (auto [key, down] : changes) w.input().SetKey(key, down);
        ui.ProcessKeyBindings(w);
        w.Step(kFrame);
    }

    static ember::Vec2 Center(const ember::UiElement& e) { return e.ScreenRect().Center(); }

    using Events = std::vector<std::string>;
};
