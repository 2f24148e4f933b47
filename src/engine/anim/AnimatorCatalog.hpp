#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/anim/StateHook.hpp"

namespace ember {

// What an animation controller file may name: state hook types and animation event handlers.
// Controllers copy the factories they use, so the catalog may go away after loading.
class AnimatorCatalog {
  public:
    // Gets the hook's entry from the file: {} for a bare name, else the whole object ("type"
    // included), so a hook can read its own params, e.g. params.value("speed", 1.0f).
    // Throwing (or returning nullptr) rejects the controller at load time.
    using HookFactory = std::function<std::unique_ptr<StateHook>(const nlohmann::json& params)>;

    void RegisterHook(std::string name, HookFactory factory);
    // T is built from the params when it has a constructor taking them, else by default.
    template <class T>
    void RegisterHook(std::string name) {
        static_assert(std::is_base_of_v<StateHook, T>);
        RegisterHook(std::move(name),
                     [](const nlohmann::json& params) -> std::unique_ptr<StateHook> {
                         if constexpr (std::is_constructible_v<T, const nlohmann::json&>)
                             return std::make_unique<T>(params);
                         else
                             return std::make_unique<T>();
                     });
    }
    // An operation name that animation events may call (see Component::ExposeOperation).
    void RegisterEvent(std::string name);

    const HookFactory* FindHook(std::string_view name) const;  // nullptr when unknown
    bool HasEvent(std::string_view name) const;

  private:
    std::unordered_map<std::string, HookFactory> hooks_;
    std::unordered_set<std::string> events_;
};

}  // namespace ember
