#include "engine/render/FontFinder.hpp"

#include <system_error>

#include "engine/core/DataFiles.hpp"

#ifdef EMBER_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ember {

namespace {
constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kBundled = "fonts/DejaVuSans.ttf";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::filesystem::path MatchSystemFont(const char* family) {
    std::filesystem::path found;
#ifdef EMBER_HAVE_FONTCONFIG
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern) {
        // SDL_ttf needs an outline font; bitmap matches would draw nothing at large sizes.
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
#else
    (void)family;
#endif
    return IsFile(found) ? found : std::filesystem::path{};
}

std::filesystem::path FindFont(const std::vector<std::filesystem::path>& dataDirs) {
    if (auto bundled = FindDataFile(kBundled, dataDirs); !bundled.empty()) return bundled;
    if (auto system = MatchSystemFont(kFamily); !system.empty()) return system;
    if (IsFile(kDebianPath)) return kDebianPath;
    return {};
}

std::filesystem::path FindFont() {
    return FindFont(DataDirectories());
}

}  // namespace ember
