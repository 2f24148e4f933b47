/*
 * Keeps the hook factories and event names that controller files may refer to, looked up by name.
 */
#include "engine/anim/AnimatorCatalog.hpp"

#include <spdlog/spdlog.h>

namespace ember {

void AnimatorCatalog::RegisterHook(std::string name, HookFactory factory) {
    if (hooks_.count(name))
        spdlog::warn("state hook \"{}\" registered twice; keeping the last", name);
    hooks_[std::move(name)] = std::move(factory);
}

void AnimatorCatalog::RegisterEvent(std::string name) {
    events_.insert(std::move(name));
}

const AnimatorCatalog::HookFactory* AnimatorCatalog::FindHook(std::string_view name) const {
    // The pointer handed out leads into the map; registering the same name again replaces the
    // factory behind it.
    auto it = hooks_.find(std::string(name));
    return it == hooks_.end() ? nullptr : &it->second;
}

bool AnimatorCatalog::HasEvent(std::string_view name) const {
    return events_.count(std::string(name)) != 0;
}

}  // namespace ember
