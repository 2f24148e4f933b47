/*
 * Keeps the appearance of the 47 roster fighters as one constant table and hands out a single row
 * by roster number. Rows are written in roster order with designated initialisers, which C++
 * requires to follow the field order of FighterLook. A field that a row leaves out keeps the
 * struct's default, so a missing wristband, boot or undershirt colour stays at alpha 0 and the
 * painter treats it as absent. Shared builds set the proportions. LookFor clamps the number,
 * copies the row and fills in the power value, which no row sets, from the position in the roster.
 */
#include "content/art/FighterLook.hpp"

#include <algorithm>
#include <array>

#include "content/art/ArtColor.hpp"

namespace content {

using namespace art;

namespace {

using H = HairStyle;
using T = TopKind;
using E = Emblem;
using X = Extra;

// The four numbers are height, shoulders, limbs and bulk, given by position, so reordering the
// fields of Build would silently change the meaning of these constants. With 1 everywhere the base
// sizes in BuildRig pass through unchanged: a torso 41 pixels long, a head radius of 14.5, a waist
// half-width of 10.5 and a shoulder half-width of 14.5. The other builds are easiest to judge
// against these figures.
constexpr Build kLean{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Build kSlim{0.97f, 0.88f, 0.85f, 0.86f};
constexpr Build kBroad{1.03f, 1.2f, 1.15f, 1.12f};
// The widest shoulders and thickest limbs of the set: 14.5 * 1.07 * 1.4 is a shoulder half-width
// of about 21.7 pixels, and the thigh starts at 7.6 * 1.07 * 1.35, about 11. The frame size is
// fixed, so larger factors use up the side margin first. BuildRig then slides the figure sideways
// to fit, but it does not scale it down.
constexpr Build kHuge{1.07f, 1.4f, 1.35f, 1.35f};
constexpr Build kShort{0.86f, 0.95f, 0.95f, 1.05f};
// Bulk is raised more than shoulders, which makes a blocky trunk: the chest half-width is 13.5 *
// 0.93 * 1.225, about 15.4 pixels, almost the same as the shoulder half-width of 14.5 * 0.93 *
// 1.15, about 15.5. The waist reaches 10.5 * 0.93 * 1.3, about 12.7. Compare kBroad, where the
// shoulders stand clearly wider than the chest.
constexpr Build kStocky{0.93f, 1.15f, 1.18f, 1.3f};
// Limbs and bulk are lowered to cancel the thickening that comes with height. The upper arm starts
// at 6.2 * 1.07 * 0.92, about 6.1 pixels, nearly the 6.2 of kLean, while bones get 7 percent
// longer. The hip of a straight stance rises from about 67.1 to 71.7 pixels above the floor, so
// the figure looks stretched and not enlarged.
constexpr Build kTall{1.07f, 1.0f, 0.92f, 0.92f};
// Taller than kShort but narrower in the waist: 10.5 * 0.9 * 0.92 is about 8.7 pixels of
// half-width against about 9.5 there. The shoulders come out nearly equal, about 12.0 against
// 11.8, so the slighter trunk and longer legs are what tell the two builds apart. Fighter 16 is
// the one row that uses it.
constexpr Build kTeen{0.9f, 0.92f, 0.9f, 0.92f};
constexpr Build kRound{0.95f, 1.25f, 1.2f, 1.55f};

// Families (Tavren*, Halrik*, Voskar*, Mekan*, Ulvek*, Asheth*, Renthal*, Sarneth*, Korrax*)
// keep hair shape and build and change palette and details; later forms burn brighter.
// clang-format off
const std::array<FighterLook, kLookCount> kLooks = {{
    // 1 Tavren
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0x2a1d16),
     .hairSpike = 1.0f, .top = T::Gi, .topColor = Hex(0x1f8a8a), .sleeve = 0.42f,
     .trousers = Hex(0x1f8a8a), .belt = Hex(0xd9a032), .wristbands = Hex(0x15585a),
     .boots = Hex(0x4a3020), .emblem = E::Circle, .emblemColor = Hex(0xd9a032),
     .aura = Hex(0xffe9a0), .shot = Hex(0x60e0ff)},
    // 2 Morlo
    {.build = kShort, .skin = Hex(0xf2c8a0), .hair = H::Bald, .hairColor = Hex(0x3a2a20),
     .top = T::Tunic, .topColor = Hex(0xc0602a), .sleeve = 0.3f, .trousers = Hex(0xe8dcc0),
     .belt = Hex(0x5a3a20), .aura = Hex(0xf0f4ff), .shot = Hex(0xfff0a0)},
    // 3 Pesko
    {.build = kStocky, .skin = Hex(0xc49a6c), .hair = H::ShortCrop, .hairColor = Hex(0x7a4a22),
     .top = T::Vest, .topColor = Hex(0x3e8a3a), .sleeve = 0, .accent = Hex(0xe0d080),
     .trousers = Hex(0xb8a070), .belt = Hex(0x2a4a24), .boots = Hex(0x222222),
     .aura = Hex(0xc8ffc0), .shot = Hex(0xa0ff60)},
    // 4 Dunvi
    {.build = kHuge, .skin = Hex(0x8a5a3a), .hair = H::Topknot, .hairColor = Hex(0x141414),
     .top = T::Bare, .topColor = Hex(0x8a5a3a), .sleeve = 0, .trousers = Hex(0x3a3a8a),
     .belt = Hex(0xeeeeee), .wristbands = Hex(0xe0b030), .boots = Hex(0x2a2a5a),
     .aura = Hex(0xffa040), .shot = Hex(0xff9030)},
    // 5 Obrel
    {.build = kSlim, .skin = Hex(0xf0d0c0), .hair = H::Long, .hairColor = Hex(0xc8c8d8),
     .top = T::Gi, .topColor = Hex(0x6a3aa0), .sleeve = 0.55f, .trousers = Hex(0x1c1c24),
     .belt = Hex(0xc8c8d8), .boots = Hex(0x1c1c24), .extra = X::Earrings,
     .extraColor = Hex(0xf0c040), .aura = Hex(0xd8b0ff), .shot = Hex(0xf090ff)},
    // 6 Quorvi
    {.build = kSlim, .skin = Hex(0xf4d0b0), .hair = H::Ponytail, .hairColor = Hex(0xf0d070),
     .top = T::Bodysuit, .topColor = Hex(0xc02a3a), .sleeve = 1, .trousers = Hex(0xc02a3a),
     .belt = Hex(0xf4f4f4), .boots = Hex(0xf4f4f4), .emblem = E::Stripes,
     .emblemColor = Hex(0xf4f4f4), .aura = Hex(0xffa0c8), .shot = Hex(0xff70b0)},
    // 7 Lenmar
    {.build = kTall, .skin = Hex(0x6a4028), .hair = H::ShortCrop, .hairColor = Hex(0xf0f0f0),
     .top = T::Tunic, .topColor = Hex(0x24306a), .sleeve = 0.5f, .trousers = Hex(0x8a8a92),
     .belt = Hex(0xf0c020), .boots = Hex(0x303030), .extra = X::Scarf, .extraColor = Hex(0xf0c020),
     .aura = Hex(0xc8dcff), .shot = Hex(0x80c0ff)},
    // 8 Asheth
    {.build = kLean, .skin = Hex(0xd8a070), .hair = H::Ponytail, .hairColor = Hex(0x15151a),
     .top = T::Vest, .topColor = Hex(0x7a4a2a), .sleeve = 0, .accent = Hex(0xc08a50),
     .trousers = Hex(0x202020), .belt = Hex(0xc02020), .wristbands = Hex(0xc02020),
     .boots = Hex(0x5a3a20), .extra = X::Headband, .extraColor = Hex(0xd02020),
     .aura = Hex(0xff6a50), .shot = Hex(0xff5030)},
    // 9 Brisel
    {.build = kSlim, .skin = Hex(0xf6d8c0), .hair = H::Bob, .hairColor = Hex(0x20a0a0),
     .top = T::Gi, .topColor = Hex(0xf0f0f0), .sleeve = 0.45f, .trousers = Hex(0xb02030),
     .belt = Hex(0xb02030), .boots = Hex(0x2a2a2a), .aura = Hex(0x90ffff), .shot = Hex(0x50f0f0)},
    // 10 VoskarFirst
    {.build = kStocky, .skin = Hex(0x7a4e34), .hair = H::Bob, .hairColor = Hex(0x1a1018),
     .top = T::Armor, .topColor = Hex(0x2a2030), .sleeve = 1, .accent = Hex(0xb03030),
     .trousers = Hex(0x2a2030), .belt = Hex(0xb03030), .boots = Hex(0x3a2a2a), .extra = X::Scarf,
     .extraColor = Hex(0xb03030), .aura = Hex(0xff7050), .shot = Hex(0xff5040)},
    // 11 Halrik
    {.build = kBroad, .skin = Hex(0xf0c8a0), .hair = H::SweptBack, .hairColor = Hex(0x101018),
     .hairSpike = 1.0f, .top = T::Armor, .topColor = Hex(0x263880), .sleeve = 1,
     .accent = Hex(0xeeeeee), .trousers = Hex(0x263880), .belt = Hex(0xe0b030),
     .wristbands = Hex(0xf4f4f4), .boots = Hex(0xf4f4f4), .aura = Hex(0xd0e0ff),
     .shot = Hex(0xa060ff)},
    // 12 Voskar
    {.build = kSlim, .skin = Hex(0x8a5a3c), .hair = H::Bob, .hairColor = Hex(0xe8e8f0),
     .top = T::Bodysuit, .topColor = Hex(0x7a1c2c), .sleeve = 0.6f, .trousers = Hex(0x1a1420),
     .belt = Hex(0xe8e8f0), .boots = Hex(0x1a1420), .emblem = E::Diamond,
     .emblemColor = Hex(0xe8e8f0), .extra = X::Scarf, .extraColor = Hex(0xe8e8f0),
     .aura = Hex(0xff6a8a), .shot = Hex(0xff4a70), .glowEyes = true},
    // 13 Mekan18
    {.build = kSlim, .skin = Hex(0xf6dcc8), .hair = H::Bob, .hairColor = Hex(0xf2dc8a),
     .top = T::Vest, .topColor = Hex(0x3a5a90), .undershirt = Hex(0x1a1a1a), .sleeve = 0.25f,
     .accent = Hex(0x3a5a90), .trousers = Hex(0x1a1a1a), .belt = Hex(0x8a6a40),
     .boots = Hex(0x6a4a2a), .emblem = E::Stripes, .emblemColor = Hex(0xe8e8e8),
     .aura = Hex(0xa0f0ff), .shot = Hex(0x60e8ff), .glowEyes = true},
    // 14 Mekan16
    {.build = kHuge, .skin = Hex(0xd0a070), .hair = H::ShortCrop, .hairColor = Hex(0xc8502a),
     .top = T::Bodysuit, .topColor = Hex(0x58703a), .sleeve = 0.5f, .trousers = Hex(0x4a3a2a),
     .belt = Hex(0x2a2a2a), .boots = Hex(0x2a2a2a), .emblem = E::Circle,
     .emblemColor = Hex(0xd03030), .aura = Hex(0x80ff80), .shot = Hex(0x50ff70), .glowEyes = true},
    // 15 Zubrak
    {.build = kTall, .skin = Hex(0xc08a5c), .hair = H::Bald, .hairColor = Hex(0x3a2418),
     .top = T::Tunic, .topColor = Hex(0x7a2a18), .sleeve = 0.5f, .trousers = Hex(0x3a2a24),
     .belt = Hex(0xd8a030), .boots = Hex(0x5a3a20), .extra = X::Beard, .extraColor = Hex(0x3a2418),
     .aura = Hex(0xffb860), .shot = Hex(0xffa030)},
    // 16 UlvekTeen
    {.build = kTeen, .skin = Hex(0xf0c8a8), .hair = H::Topknot, .hairColor = Hex(0x2a1a3a),
     .top = T::Gi, .topColor = Hex(0x8a2030), .undershirt = Hex(0x1a1a1a), .sleeve = 0.4f,
     .trousers = Hex(0x3a3a40), .belt = Hex(0x1a1a1a), .boots = Hex(0x1a1a1a),
     .aura = Hex(0xffe070), .shot = Hex(0xfff060)},
    // 17 HalrikKorv1
    {.build = kBroad, .skin = Hex(0xf0c8a0), .hair = H::SweptBack, .hairColor = Hex(0xe8ecf4),
     .hairSpike = 1.5f, .top = T::Armor, .topColor = Hex(0x263880), .sleeve = 1,
     .accent = Hex(0xeeeeee), .trousers = Hex(0x263880), .belt = Hex(0xe0b030),
     .wristbands = Hex(0xf4f4f4), .boots = Hex(0xf4f4f4), .aura = Hex(0xffd84a),
     .shot = Hex(0xfff080), .glowEyes = true},
    // 18 TavrenKorv
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0xff9a30),
     .hairSpike = 1.35f, .top = T::Gi, .topColor = Hex(0x1f8a8a), .sleeve = 0.42f,
     .trousers = Hex(0x1f8a8a), .belt = Hex(0xd9a032), .wristbands = Hex(0x15585a),
     .boots = Hex(0x4a3020), .emblem = E::Circle, .emblemColor = Hex(0xd9a032),
     .aura = Hex(0xffa030), .shot = Hex(0xffc060), .glowEyes = true},
    // 19 Pomra
    {.build = kRound, .skin = Hex(0xc8946a), .hair = H::Topknot, .hairColor = Hex(0x2a1a14),
     .top = T::Vest, .topColor = Hex(0x2a5a3a), .sleeve = 0, .accent = Hex(0xe0b030),
     .trousers = Hex(0x5a3a24), .belt = Hex(0xe0b030), .boots = Hex(0x1a1a1a), .extra = X::Earrings,
     .extraColor = Hex(0xe0b030), .aura = Hex(0xffb070), .shot = Hex(0xff7a30)},
    // 20 TavrenKorv3
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0xd8203a),
     .hairSpike = 1.75f, .top = T::Vest, .topColor = Hex(0x1f8a8a), .sleeve = 0,
     .accent = Hex(0x15585a), .trousers = Hex(0x15585a), .belt = Hex(0xd9a032),
     .wristbands = Hex(0xd9a032), .boots = Hex(0x4a3020), .aura = Hex(0xff3a5a),
     .shot = Hex(0xff7060), .glowEyes = true},
    // 21 UlvekAdult
    {.build = kTall, .skin = Hex(0xf0c8a8), .hair = H::Topknot, .hairColor = Hex(0x2a1a3a),
     .hairSpike = 1.3f, .top = T::Gi, .topColor = Hex(0x2a6a4a), .undershirt = Hex(0xe8e8e8),
     .sleeve = 0.4f, .trousers = Hex(0x1a1a1a), .belt = Hex(0xe8e8e8), .wristbands = Hex(0xe8e8e8),
     .boots = Hex(0x1a1a1a), .aura = Hex(0xfff0a0), .shot = Hex(0xffffa0)},
    // 22 HalrikKorv4
    {.build = kBroad, .skin = Hex(0xf0c8a0), .hair = H::SweptBack, .hairColor = Hex(0x6a1020),
     .hairSpike = 1.5f, .top = T::Bare, .topColor = Hex(0xf0c8a0), .sleeve = 0,
     .trousers = Hex(0x263880), .belt = Hex(0xd02030), .wristbands = Hex(0xe0b030),
     .boots = Hex(0xf4f4f4), .aura = Hex(0xff3050), .shot = Hex(0xff4060), .glowEyes = true},
    // 23 TavrenKorv4
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0x121218),
     .hairSpike = 1.5f, .top = T::Bare, .topColor = Hex(0xe0a878), .sleeve = 0,
     .trousers = Hex(0xf0f0f0), .belt = Hex(0xc02040), .wristbands = Hex(0xc02040),
     .boots = Hex(0x2a2a2a), .aura = Hex(0xb070ff), .shot = Hex(0xc080ff), .glowEyes = true},
    // 24 RenthalKorv1
    {.build = kTall, .skin = Hex(0xf0d0b0), .hair = H::Long, .hairColor = Hex(0xb8642a),
     .hairSpike = 1.3f, .top = T::Vest, .topColor = Hex(0xa02030), .undershirt = Hex(0x1a1a1a),
     .sleeve = 0.3f, .accent = Hex(0xe0b030), .trousers = Hex(0x1a1a1a), .belt = Hex(0xe0b030),
     .boots = Hex(0xa02030), .aura = Hex(0xffd060), .shot = Hex(0xffe070), .glowEyes = true},
    // 25 HalrikGod
    {.build = kBroad, .skin = Hex(0xf0c8a0), .hair = H::SweptBack, .hairColor = Hex(0xd0306a),
     .hairSpike = 1.1f, .top = T::Armor, .topColor = Hex(0x1a1a30), .sleeve = 1,
     .accent = Hex(0xd03050), .trousers = Hex(0x1a1a30), .belt = Hex(0xe0b030),
     .wristbands = Hex(0xd03050), .boots = Hex(0xd03050), .aura = Hex(0xff40a0),
     .shot = Hex(0xff60c0), .glowEyes = true},
    // 26 SarnethKorv1
    {.build = kBroad, .skin = Hex(0xe8b890), .hair = H::WildMane, .hairColor = Hex(0xe0562a),
     .hairSpike = 1.2f, .top = T::Bare, .topColor = Hex(0xe8b890), .sleeve = 0,
     .trousers = Hex(0xe8e8e0), .belt = Hex(0x2a8a3a), .wristbands = Hex(0x2a8a3a),
     .boots = Hex(0x3a2a20), .aura = Hex(0xd8ff60), .shot = Hex(0xc0ff50), .glowEyes = true},
    // 27 TavrenGod
    {.build = kSlim, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0xc02050),
     .hairSpike = 0.9f, .top = T::Gi, .topColor = Hex(0x6a1a2a), .sleeve = 0.42f,
     .trousers = Hex(0x1f8a8a), .belt = Hex(0xd9a032), .wristbands = Hex(0x15585a),
     .boots = Hex(0x4a3020), .emblem = E::Circle, .emblemColor = Hex(0xd9a032),
     .aura = Hex(0xff4060), .shot = Hex(0xff7090), .glowEyes = true},
    // 28 Mekan17
    {.build = kLean, .skin = Hex(0xf0d0b0), .hair = H::ShortCrop, .hairColor = Hex(0x121212),
     .top = T::Bodysuit, .topColor = Hex(0x4a5a6a), .undershirt = Hex(0xe8e8e8), .sleeve = 0.5f,
     .trousers = Hex(0x4a5a6a), .belt = Hex(0x1a1a1a), .boots = Hex(0x1a1a1a), .extra = X::Scarf,
     .extraColor = Hex(0xff8a20), .aura = Hex(0xd0e8ff), .shot = Hex(0x70a0ff), .glowEyes = true},
    // 29 AshethKorv
    {.build = kLean, .skin = Hex(0xd8a070), .hair = H::Ponytail, .hairColor = Hex(0xff7a20),
     .hairSpike = 1.4f, .top = T::Vest, .topColor = Hex(0x7a4a2a), .sleeve = 0,
     .accent = Hex(0xc08a50), .trousers = Hex(0x202020), .belt = Hex(0xc02020),
     .wristbands = Hex(0xc02020), .boots = Hex(0x5a3a20), .extra = X::Headband,
     .extraColor = Hex(0xf0f0f0), .aura = Hex(0xff8030), .shot = Hex(0xffa040), .glowEyes = true},
    // 30 VoskarGold
    {.build = kSlim, .skin = Hex(0x8a5a3c), .hair = H::Bob, .hairColor = Hex(0xf2c23a),
     .top = T::Armor, .topColor = Hex(0x2a1a40), .sleeve = 0.6f, .accent = Hex(0xf2c23a),
     .trousers = Hex(0x2a1a40), .belt = Hex(0xf2c23a), .boots = Hex(0xf2c23a),
     .emblem = E::Diamond, .emblemColor = Hex(0xf2c23a), .extra = X::Scarf,
     .extraColor = Hex(0xf2c23a), .aura = Hex(0xffd84a), .shot = Hex(0xffe060), .glowEyes = true},
    // 31 HalrikBlue
    {.build = kBroad, .skin = Hex(0xf0c8a0), .hair = H::SweptBack, .hairColor = Hex(0x40a0ff),
     .hairSpike = 1.25f, .top = T::Armor, .topColor = Hex(0x263880), .sleeve = 1,
     .accent = Hex(0xeeeeee), .trousers = Hex(0x263880), .belt = Hex(0x40a0ff),
     .wristbands = Hex(0xf4f4f4), .boots = Hex(0xf4f4f4), .aura = Hex(0x50b0ff),
     .shot = Hex(0x80d0ff), .glowEyes = true},
    // 32 TavrenBlack
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0x151520),
     .hairSpike = 1.0f, .top = T::Gi, .topColor = Hex(0x303038), .undershirt = Hex(0x8a8a96),
     .sleeve = 0.42f, .trousers = Hex(0x303038), .belt = Hex(0x8a8a96), .wristbands = Hex(0x8a8a96),
     .boots = Hex(0x1a1a1a), .extra = X::Earrings, .extraColor = Hex(0x60e060),
     .aura = Hex(0xc040ff), .shot = Hex(0xe060ff), .glowEyes = true},
    // 33 TavrenBlue
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0x48c8ff),
     .hairSpike = 1.2f, .top = T::Gi, .topColor = Hex(0x1f8a8a), .sleeve = 0.42f,
     .trousers = Hex(0x1f8a8a), .belt = Hex(0x3060d0), .wristbands = Hex(0x3060d0),
     .boots = Hex(0x4a3020), .emblem = E::Circle, .emblemColor = Hex(0x3060d0),
     .aura = Hex(0x40b8ff), .shot = Hex(0x90e0ff), .glowEyes = true},
    // 34 Dask
    {.build = kTall, .skin = Hex(0xc08a60), .hair = H::Mohawk, .hairColor = Hex(0x8a40d0),
     .hairSpike = 1.2f, .top = T::Bodysuit, .topColor = Hex(0x1a1a1e), .sleeve = 0.3f,
     .trousers = Hex(0x1a1a1e), .belt = Hex(0xff8a20), .wristbands = Hex(0xff8a20),
     .boots = Hex(0xff8a20), .emblem = E::Stripes, .emblemColor = Hex(0xff8a20),
     .aura = Hex(0xffa040), .shot = Hex(0xffb050), .glowEyes = true},
    // 35 TavrenRose
    {.build = kLean, .skin = Hex(0xe8b890), .hair = H::SpikyUp, .hairColor = Hex(0xff70b0),
     .hairSpike = 1.3f, .top = T::Gi, .topColor = Hex(0x2a2a34), .undershirt = Hex(0x8a8a96),
     .sleeve = 0.42f, .trousers = Hex(0x2a2a34), .belt = Hex(0xff70b0), .wristbands = Hex(0xff70b0),
     .boots = Hex(0x1a1a1a), .extra = X::Earrings, .extraColor = Hex(0x60e060),
     .aura = Hex(0xff60b0), .shot = Hex(0xff90d0), .glowEyes = true},
    // 36 Ophrel
    {.build = kTall, .skin = Hex(0xd8a880), .hair = H::Long, .hairColor = Hex(0x1a2a5a),
     .top = T::Tunic, .topColor = Hex(0xe8e4f0), .sleeve = 0.7f, .trousers = Hex(0xe8e4f0),
     .belt = Hex(0xe0b030), .boots = Hex(0x1a2a5a), .emblem = E::Diamond,
     .emblemColor = Hex(0xe0b030), .aura = Hex(0xe0f8ff), .shot = Hex(0xb0e8ff), .glowEyes = true},
    // 37 SarnethKorv4
    {.build = kHuge, .skin = Hex(0xe8b890), .hair = H::WildMane, .hairColor = Hex(0xa0ffa0),
     .hairSpike = 1.5f, .top = T::Bare, .topColor = Hex(0xe8b890), .sleeve = 0,
     .trousers = Hex(0xe8e8e0), .belt = Hex(0xc02020), .wristbands = Hex(0xe0b030),
     .boots = Hex(0x3a2a20), .aura = Hex(0x60ff80), .shot = Hex(0x80ff90), .glowEyes = true},
    // 38 Tirsa
    {.build = kSlim, .skin = Hex(0xf6d8c0), .hair = H::Bob, .hairColor = Hex(0xc02a20),
     .top = T::Vest, .topColor = Hex(0xf0f0f0), .undershirt = Hex(0xc02a20), .sleeve = 0.2f,
     .accent = Hex(0xf0f0f0), .trousers = Hex(0x3a5aa0), .belt = Hex(0x1a1a1a),
     .boots = Hex(0x1a1a1a), .aura = Hex(0xff7070), .shot = Hex(0xff5050), .glowEyes = true},
    // 39 RenthalBlue
    {.build = kTall, .skin = Hex(0xf0d0b0), .hair = H::Long, .hairColor = Hex(0x3a80ff),
     .hairSpike = 1.35f, .top = T::Vest, .topColor = Hex(0x1a2a5a), .undershirt = Hex(0xe8e8f0),
     .sleeve = 0.3f, .accent = Hex(0x40a0ff), .trousers = Hex(0x1a1a1a), .belt = Hex(0x40a0ff),
     .boots = Hex(0x1a2a5a), .extra = X::Scarf, .extraColor = Hex(0x40a0ff), .aura = Hex(0x50a0ff),
     .shot = Hex(0xa0d8ff), .glowEyes = true},
    // 40 Grondel
    {.build = kHuge, .skin = Hex(0xd08a6a), .hair = H::Bald, .hairColor = Hex(0x6a3a1a),
     .top = T::Armor, .topColor = Hex(0x4a3020), .sleeve = 0, .accent = Hex(0xc08a30),
     .trousers = Hex(0x4a3020), .belt = Hex(0xc08a30), .wristbands = Hex(0xc08a30),
     .boots = Hex(0x2a1a10), .extra = X::Beard, .extraColor = Hex(0x6a3a1a), .aura = Hex(0xffa050),
     .shot = Hex(0xff9040), .glowEyes = true},
    // 41 SarnethBlue
    {.build = kBroad, .skin = Hex(0xe8b890), .hair = H::WildMane, .hairColor = Hex(0x3070ff),
     .hairSpike = 1.3f, .top = T::Bare, .topColor = Hex(0xe8b890), .sleeve = 0,
     .trousers = Hex(0xe8e8e0), .belt = Hex(0x3070ff), .wristbands = Hex(0x3070ff),
     .boots = Hex(0x3a2a20), .aura = Hex(0x4090ff), .shot = Hex(0x70b0ff), .glowEyes = true},
    // 42 Vimmel
    {.build = kShort, .skin = Hex(0xe8c0a0), .hair = H::Topknot, .hairColor = Hex(0xf0f0f0),
     .top = T::Tunic, .topColor = Hex(0x3a6a3a), .sleeve = 0.6f, .trousers = Hex(0xe8dcc0),
     .belt = Hex(0x8a5a2a), .boots = Hex(0x3a2a20), .extra = X::Beard, .extraColor = Hex(0xf0f0f0),
     .aura = Hex(0xe0ffd0), .shot = Hex(0xc0ffb0), .glowEyes = true},
    // 43 HalrikOmni
    {.build = kBroad, .skin = Hex(0xf0c8a0), .hair = H::SweptBack, .hairColor = Hex(0xc8b0ff),
     .hairSpike = 1.25f, .top = T::Armor, .topColor = Hex(0xe8e8f0), .sleeve = 1,
     .accent = Hex(0x303040), .trousers = Hex(0x303040), .belt = Hex(0xc8b0ff),
     .wristbands = Hex(0x303040), .boots = Hex(0x303040), .aura = Hex(0xc890ff),
     .shot = Hex(0xe0c0ff), .glowEyes = true},
    // 44 Korrax
    {.build = kHuge, .skin = Hex(0x8a3a3a), .hair = H::Mohawk, .hairColor = Hex(0x1a0a0a),
     .hairSpike = 1.3f, .top = T::Bare, .topColor = Hex(0x8a3a3a), .sleeve = 0,
     .trousers = Hex(0x141414), .belt = Hex(0xe0b030), .wristbands = Hex(0xe0b030),
     .boots = Hex(0x141414), .extra = X::Horns, .extraColor = Hex(0xe8dcc0), .aura = Hex(0xff2030),
     .shot = Hex(0xff3040), .glowEyes = true},
    // 45 Nyssel
    {.build = kSlim, .skin = Hex(0xf0e0d8), .hair = H::Long, .hairColor = Hex(0x80ffe0),
     .hairSpike = 1.3f, .top = T::Bodysuit, .topColor = Hex(0x104848), .sleeve = 1,
     .trousers = Hex(0x104848), .belt = Hex(0x40e0d0), .boots = Hex(0x40e0d0), .emblem = E::Stripes,
     .emblemColor = Hex(0x40e0d0), .extra = X::Cape, .extraColor = Hex(0x20a0a0),
     .aura = Hex(0x60fff0), .shot = Hex(0x90fff0), .glowEyes = true},
    // 46 TavrenOmni
    {.build = kLean, .skin = Hex(0xe0a878), .hair = H::SpikyUp, .hairColor = Hex(0xd8dce8),
     .hairSpike = 1.15f, .top = T::Gi, .topColor = Hex(0xe4e8f0), .sleeve = 0.42f,
     .trousers = Hex(0x1f8a8a), .belt = Hex(0xd9a032), .wristbands = Hex(0x1f8a8a),
     .boots = Hex(0x4a3020), .emblem = E::Circle, .emblemColor = Hex(0x1f8a8a),
     .aura = Hex(0xe8f4ff), .shot = Hex(0xffffff), .glowEyes = true},
    // 47 KorraxLimit
    {.build = kHuge, .skin = Hex(0x6a2020), .hair = H::Mohawk, .hairColor = Hex(0xf4f0e8),
     .hairSpike = 1.7f, .top = T::Bare, .topColor = Hex(0x6a2020), .sleeve = 0,
     .trousers = Hex(0x141414), .belt = Hex(0xff6020), .wristbands = Hex(0xff6020),
     .boots = Hex(0x141414), .extra = X::Horns, .extraColor = Hex(0x2a2226), .aura = Hex(0xff5020),
     .shot = Hex(0xffa030), .glowEyes = true},
}};
// clang-format on

}  // namespace

// Returns a copy, so a caller may recolour or resize the result without touching the shared table
// or the looks handed out later. The number counts from 1, in the order of the numbered rows.
// Moving a row therefore changes which fighter gets that look and also how strong its aura is,
// because power is worked out from the position and not stored.
FighterLook LookFor(int fighterIndex) {
    // Numbers outside the roster do not fail; they get the nearest end of it. Both 0 and -5 become
    // 1, and 60 becomes 47. The subtraction below depends on this step: without it, 0 would turn
    // into slot -1, which the cast to an unsigned type would make a huge index far beyond the
    // array.
    const int i = std::clamp(fighterIndex, 1, kLookCount);
    // Roster numbers start at 1 and array slots at 0, so fighter 1 reads slot 0 and fighter 47
    // reads slot 46, the last one. The copy is made here so that the next line can write power
    // into it while the table itself stays constant.
    FighterLook look = kLooks[static_cast<std::size_t>(i - 1)];
    // Spreads power evenly from 0 to 1 over the roster: fighter 1 gets 0 / 46 = 0, fighter 24 gets
    // 23 / 46 = 0.5 and fighter 47 gets 46 / 46 = 1. The cast comes before the division because
    // whole-number division would give 0 for everyone but the last. The painter compares this
    // value with fixed limits, so the resting aura at 0.3 starts with fighter 15 (14 / 46, about
    // 0.304) and the crackle at 0.45 with fighter 22. Adding rows to the roster would move both
    // points.
    look.power = static_cast<float>(i - 1) / (kLookCount - 1);
    return look;
}

}  // namespace content
