#pragma once

#include <filesystem>
#include <vector>

namespace ember {

// The text font: fonts/DejaVuSans.ttf in the data folders when the game brings its own (the
// browser build does), else where Debian's fonts-dejavu-core puts it, else DejaVu Sans or the
// closest scalable font as fontconfig matches it. Empty when there is none.
std::filesystem::path FindFont();
std::filesystem::path FindFont(const std::vector<std::filesystem::path>& dataDirs);

// fontconfig's best scalable match for `family`; empty without fontconfig or a match.
std::filesystem::path MatchSystemFont(const char* family);

}  // namespace ember
