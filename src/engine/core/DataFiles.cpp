#include "engine/core/DataFiles.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <SDL.h>

namespace ember {

std::vector<std::filesystem::path> DataDirectories(const char* overrideDir,
                                                   const std::filesystem::path& exeDir) {
    std::vector<std::filesystem::path> dirs;
    if (overrideDir && *overrideDir) dirs.emplace_back(overrideDir);
    if (!exeDir.empty()) {
        dirs.push_back(exeDir / "assets");
        // The executable's folder is absolute (the link's target, or SDL's answer): its parent
        // needs no normalising, which would cost the browser's first frame some 60 functions.
        dirs.push_back(exeDir.parent_path() / "share" / "ember-duel");
    }
    return dirs;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    out.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) return false;
    // Read in blocks to the end: a size asked beforehand is wrong for pipes and growing files.
    char block[16384];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file.get())) > 0;)
        out.append(block, n);
    if (std::ferror(file.get())) {
        out.clear();
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> DataDirectories() {
    return DataDirectories(std::getenv("EMBER_DATA_DIR"), ExecutableDirectory());
}

std::filesystem::path ExecutableDirectory() {
#ifdef __linux__
    // The link names the program itself, symlinks resolved; asking SDL would load it.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#else
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir.has_filename() ? dir : dir.parent_path();  // drop the trailing separator
#endif
}

std::filesystem::path FindDataFile(const std::filesystem::path& relative,
                                   const std::vector<std::filesystem::path>& dirs,
                                   std::string* error) {
    std::string searched;
    for (const auto& dir : dirs) {
        std::error_code ec;
        std::filesystem::path candidate = dir / relative;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        if (!searched.empty()) searched += ", ";
        searched += dir.string();
    }
    if (error) {
        *error = "game data file " + relative.string() + " not found in " +
                 (searched.empty() ? std::string("any folder") : searched) +
                 " (set EMBER_DATA_DIR to the folder that holds it)";
    }
    return {};
}

std::filesystem::path FindDataFile(const std::filesystem::path& relative, std::string* error) {
    return FindDataFile(relative, DataDirectories(), error);
}

}  // namespace ember
