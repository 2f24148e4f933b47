/*
 * Finds the text font by trying the cheapest source first: the data folders, then one fixed Debian
 * path, then a fontconfig match. Fontconfig is opened at run time through a table of function
 * pointers, so a machine without the library gets an empty path instead of failing to start. An
 * empty path means "not found" at each stage.
 */
#include "engine/render/FontFinder.hpp"

#include <system_error>

#include "engine/core/DataFiles.hpp"

#ifdef EMBER_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include "engine/core/DynamicLibrary.hpp"
#endif

namespace ember {

namespace {
constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kBundled = "fonts/DejaVuSans.ttf";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The error_code overload turns a missing or unreadable path into false, where the plain one could
// throw.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

#ifdef EMBER_HAVE_FONTCONFIG
// Loaded only when a font is looked up (a window opens), never by a headless run.
struct Fontconfig {
    // Each pointer takes its type from the fontconfig header by decltype, so a call through the
    // table is type-checked like a direct one.
    decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts;
    decltype(&FcConfigDestroy) ConfigDestroy;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
    decltype(&FcNameParse) NameParse;
    decltype(&FcPatternAddBool) PatternAddBool;
    decltype(&FcPatternDestroy) PatternDestroy;
    decltype(&FcPatternGetBool) PatternGetBool;
    decltype(&FcPatternGetString) PatternGetString;
};

// The lookup runs once, on the first call, and its outcome is kept, failure included. The library
// is static too, so the pointers in the table stay valid after the function returns.
const Fontconfig* LoadFontconfig() {
    static DynamicLibrary library{"libfontconfig.so.1", "libfontconfig.so"};
    static const Fontconfig* const table = [] {
        static Fontconfig t{};
        bool ok = library.Ok();
        if (!ok) return static_cast<Fontconfig*>(nullptr);
        EMBER_LIBRARY_FUNCTION(library, t, InitLoadConfigAndFonts, FcInitLoadConfigAndFonts, ok);
        EMBER_LIBRARY_FUNCTION(library, t, ConfigDestroy, FcConfigDestroy, ok);
        EMBER_LIBRARY_FUNCTION(library, t, ConfigSubstitute, FcConfigSubstitute, ok);
        EMBER_LIBRARY_FUNCTION(library, t, DefaultSubstitute, FcDefaultSubstitute, ok);
        EMBER_LIBRARY_FUNCTION(library, t, FontMatch, FcFontMatch, ok);
        EMBER_LIBRARY_FUNCTION(library, t, NameParse, FcNameParse, ok);
        EMBER_LIBRARY_FUNCTION(library, t, PatternAddBool, FcPatternAddBool, ok);
        EMBER_LIBRARY_FUNCTION(library, t, PatternDestroy, FcPatternDestroy, ok);
        EMBER_LIBRARY_FUNCTION(library, t, PatternGetBool, FcPatternGetBool, ok);
        EMBER_LIBRARY_FUNCTION(library, t, PatternGetString, FcPatternGetString, ok);
        // A partly filled table is never handed out: callers test one pointer and may then call
        // every entry.
        return ok ? &t : nullptr;
    }();
    return table;
}
#endif
}  // namespace

std::filesystem::path MatchSystemFont(const char* family) {
    std::filesystem::path found;
#ifdef EMBER_HAVE_FONTCONFIG
    const Fontconfig* fc = LoadFontconfig();
    if (!fc) return found;
    FcConfig* config = fc->InitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = fc->NameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern) {
        // SDL_ttf needs an outline font; bitmap matches would draw nothing at large sizes.
        fc->PatternAddBool(pattern, FC_SCALABLE, FcTrue);
        fc->PatternAddBool(pattern, FC_OUTLINE, FcTrue);
        // Substitution and defaults must be applied before FontMatch, which expects a completed
        // pattern.
        fc->ConfigSubstitute(config, pattern, FcMatchPattern);
        fc->DefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = fc->FontMatch(config, pattern, &result)) {
            // The string stays owned by the match, so it is copied into found before
            // PatternDestroy frees it. The scalable flag is read back because the pattern only
            // states a preference, and the closest match may still be a bitmap font.
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            if (fc->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                fc->PatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
                found = reinterpret_cast<const char*>(file);
            fc->PatternDestroy(match);
        }
        fc->PatternDestroy(pattern);
    }
    fc->ConfigDestroy(config);
#else
    (void)family;
#endif
    // Fontconfig may name a file that has since gone, so the path is checked on disk before it is
    // returned.
    return IsFile(found) ? found : std::filesystem::path{};
}

std::filesystem::path FindFont(const std::vector<std::filesystem::path>& dataDirs) {
    if (auto bundled = FindDataFile(kBundled, dataDirs); !bundled.empty()) return bundled;
    // Where the package's font dependency puts it: one look, where asking fontconfig reads
    // its whole configuration and caches (milliseconds before the first frame).
    if (IsFile(kDebianPath)) return kDebianPath;
    return MatchSystemFont(kFamily);
}

std::filesystem::path FindFont() {
    return FindFont(DataDirectories());
}

}  // namespace ember
