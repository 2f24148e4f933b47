#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace content {

// The first fight a store sees opens under a card that names every control (its button and
// its key). The fight is frozen at the very start of the countdown while the card is up, and a
// tap, a key or a pad button takes it away; the countdown then runs from where it stood, so
// the fight from "GO!!" on plays exactly as it would have without the card. Dismissing writes
// "fightHintSeen", and the card never shows again for that store.
//
// Never shown while the bot plays the hero (autoplay, headless fights) or without a store to
// remember it in; if the bot takes over while it is up, the card steps aside unsaved.
class FirstFightHint : public ember::Component {
  public:
    static constexpr std::string_view kSeenKey = "fightHintSeen";
    static constexpr const char* kObjectName = "FightHint";  // the full-screen card

    FirstFightHint() { receivesLateUpdate_ = true; }
    void Start() override;
    void LateUpdate() override;

    // The card's own press: hides it, saves that it was seen, lets the fight go.
    void Dismiss();
    bool Showing() const { return card_ && !closing_; }

  private:
    void Build();
    void Close();

    ember::ObjectRef card_;
    bool closing_ = false;
};

}  // namespace content
