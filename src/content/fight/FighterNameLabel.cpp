#include "content/fight/FighterNameLabel.hpp"

#include <string_view>

#include "engine/core/World.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/Roster.hpp"

namespace content {

namespace {

// Fighter objects are named after their roster entry, enemies with an "E" in front.
std::string RosterName(std::string_view objectName) {
    for (int i = 1; i <= ember::game::kFighterCount; ++i) {
        const std::string_view name = ember::game::FindFighter(i)->resourceName;
        if (objectName == name || (objectName.size() == name.size() + 1 &&
                                   objectName.front() == 'E' && objectName.substr(1) == name))
            return std::string(name);
    }
    return std::string(objectName);
}

}  // namespace

void FighterNameLabel::Update() {
    if (shown_) return;
    shown_ = world().FindRefWithTag(fighterTag);
    if (ember::UiText* label = text.Get())
        label->SetText(shown_ ? RosterName(shown_->name) : std::string());
}

}  // namespace content
