#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ember {

// The game's read-only data (animation controllers, a bundled font, anything baked) is looked
// up in these folders, first match wins:
//   1. $EMBER_DATA_DIR, when set, to try modified data without reinstalling;
//   2. <folder of the executable>/assets, which the build tree links to the source's assets;
//   3. <folder of the executable>/../share/ember-duel, an installed prefix wherever it now is.
// No absolute path is compiled in, so a copied or moved install keeps finding its data.
std::vector<std::filesystem::path> DataDirectories();

// The same list for a given override (nullptr or empty: none) and executable folder.
std::vector<std::filesystem::path> DataDirectories(const char* overrideDir,
                                                   const std::filesystem::path& exeDir);

// Folder of the running executable; empty where it cannot be told.
std::filesystem::path ExecutableDirectory();

// The first `dir / relative` of `dirs` that is a regular file. Empty when none is, with a
// message naming the file and every folder searched in *error.
std::filesystem::path FindDataFile(const std::filesystem::path& relative,
                                   const std::vector<std::filesystem::path>& dirs,
                                   std::string* error = nullptr);
std::filesystem::path FindDataFile(const std::filesystem::path& relative,
                                   std::string* error = nullptr);

// Every byte of a file, through the C library: a stream's locale machinery is code a browser
// would download and compile before the first frame. False, with `out` empty, when the file
// cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace ember
