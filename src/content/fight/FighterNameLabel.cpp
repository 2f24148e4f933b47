#include "content/fight/FighterNameLabel.hpp"

#include <string_view>

#include "content/DisplayNames.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/Roster.hpp"

namespace content {

namespace {

// Fighter objects are named after their roster entry, enemies with an "E" in front; 0 for
// anything else.
int RosterIndex(std::string_view objectName) {
    for (int i = 1; i <= ember::game::kFighterCount; ++i) {
        const std::string_view name = ember::game::FindFighter(i)->resourceName;
        if (objectName == name || (objectName.size() == name.size() + 1 &&
                                   objectName.front() == 'E' && objectName.substr(1) == name))
            return i;
    }
    return 0;
}

int IndexOfTagged(const ember::World& world, std::string_view tag) {
    const ember::GameObject* o = world.FindWithTag(tag);
    return o ? RosterIndex(o->name) : 0;
}

}  // namespace

void FighterNameLabel::Update() {
    if (shown_) return;
    shown_ = world().FindRefWithTag(fighterTag);
    ember::UiText* label = text.Get();
    if (!label) return;
    if (!shown_) {
        label->SetText({});
        return;
    }
    // Both sides come from the stage, so a mirror match is told apart by the enemy's mark.
    const bool enemySide = fighterTag == "Enemy";
    const int self = RosterIndex(shown_->name);
    const int other = IndexOfTagged(world(), enemySide ? "Player" : "Enemy");
    label->SetText(enemySide ? SideName(other, self, true) : SideName(self, other, false));
}

}  // namespace content
