#pragma once

#include <string>
#include <string_view>

namespace content {

// The name players read for fighter n (the roster's resource names are internal). Outside the
// roster: an empty string.
std::string_view DisplayName(int n);

// The name shown for one side of a match. When both sides are the same fighter the enemy's
// name carries a mark, so the two stay apart on every screen.
std::string SideName(int hero, int enemy, bool enemySide);

}  // namespace content
