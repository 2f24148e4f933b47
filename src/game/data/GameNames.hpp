#pragma once

#include <string_view>

// Names the game's code shares with the scenes, the fighter templates and their animation
// controllers. Written once here, so a typo is a compile error rather than a silent miss.
namespace ember::game {

// Object tags: components find each other's objects by these.
namespace tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kGameManage = "GameManage";
inline constexpr std::string_view kAdManage = "AdManage";
inline constexpr std::string_view kPSub1 = "PSub1";
inline constexpr std::string_view kPSub2 = "PSub2";
inline constexpr std::string_view kESub1 = "ESub1";
inline constexpr std::string_view kESub2 = "ESub2";
}  // namespace tags

// Parameters of the fighters' animation controllers.
namespace params {
inline constexpr std::string_view kMove = "move";
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kCharge = "charge";
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kProjHit = "projhit";
inline constexpr std::string_view kProHit = "prohit";
inline constexpr std::string_view kPunch = "punch";
inline constexpr std::string_view kPunch1 = "punch1";
inline constexpr std::string_view kPunch2 = "punch2";
inline constexpr std::string_view kPunch3 = "punch3";
inline constexpr std::string_view kPunchExit = "punchExit";
inline constexpr std::string_view kSurova = "surova";
inline constexpr std::string_view kSubAttack1 = "subattack1";
inline constexpr std::string_view kSubAttack2 = "subattack2";
inline constexpr std::string_view kKiShot = "kishot";
inline constexpr std::string_view kGameOver = "gameover";
}  // namespace params

// Scenes the game loads by name.
namespace scenes {
inline constexpr std::string_view kMenuScene = "MenuScene";
inline constexpr std::string_view kFightScene = "FightScene";
}  // namespace scenes

}  // namespace ember::game
