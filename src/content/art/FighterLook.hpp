#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"

namespace content {

enum class HairStyle : std::uint8_t {
    SpikyUp,    // spikes standing up and back
    SweptBack,  // long spikes combed straight back
    Long,       // straight mane down the back
    Mohawk,     // crest on a shaved head
    Bald,
    Topknot,    // tight cap and a bun on top
    ShortCrop,  // close cap with a short fringe
    WildMane,   // huge bushy mane in every direction
    Ponytail,
    Bob,  // chin-length cut
};

enum class TopKind : std::uint8_t {
    Gi,        // wrap top with a V neck and short sleeves
    Vest,      // open vest over the chest (skin or undershirt)
    Bare,      // shirtless
    Armor,     // suit with a chest plate and shoulder pads (accent colour)
    Bodysuit,  // one-piece suit, sleeves to the wrist
    Tunic,     // long top with a skirt over the thighs
};

enum class Emblem : std::uint8_t { None, Circle, Sash, Stripes, Diamond };

enum class Extra : std::uint8_t { None, Headband, Scarf, Horns, Earrings, Cape, Beard };

// Body proportions; 1 is the average fighter.
struct Build {
    float height = 1;     // overall scale
    float shoulders = 1;  // chest and shoulder width
    float limbs = 1;      // arm and leg thickness
    float bulk = 1;       // waist and muscle mass
};

// Everything the painter needs to draw one fighter. Colours with alpha 0 mean "none".
struct FighterLook {
    Build build;
    ember::Color skin;
    HairStyle hair = HairStyle::ShortCrop;
    ember::Color hairColor;
    float hairSpike = 1;  // length of spikes/volume; power forms go up to ~1.8
    TopKind top = TopKind::Gi;
    ember::Color topColor;
    ember::Color undershirt{0, 0, 0, 0};  // long sleeves and neck under the top
    float sleeve = 0.45f;                 // share of the arm the top's sleeve covers
    ember::Color accent{0, 0, 0, 0};      // armour plate, vest trim
    ember::Color trousers;
    ember::Color belt;
    ember::Color wristbands{0, 0, 0, 0};
    ember::Color boots{0, 0, 0, 0};  // none: bare feet
    Emblem emblem = Emblem::None;
    ember::Color emblemColor{0, 0, 0, 0};
    Extra extra = Extra::None;
    ember::Color extraColor{0, 0, 0, 0};
    ember::Color aura;
    ember::Color shot;
    bool glowEyes = false;
    float power = 0;  // 0 for the first fighter, 1 for the last: scales auras and glow
};

inline constexpr int kLookCount = 47;

// The hand-tuned look of roster fighter 1..47; indices outside are clamped into the roster.
FighterLook LookFor(int fighterIndex);

}  // namespace content
