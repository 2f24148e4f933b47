/*
 * Binds SDL_ttf at run time and hands out one shared table of its functions. The first Get call
 * fills the table, and later calls return the same result, failure included.
 */
#include "engine/render/TtfLibrary.hpp"

#include "engine/core/DynamicLibrary.hpp"

namespace ember {

const TtfLibrary* TtfLibrary::Get(std::string* error) {
    static DynamicLibrary library{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"};
    static const TtfLibrary* const table = [] {
        static TtfLibrary t{};
        bool ok = library.Ok();
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (!ok) return static_cast<TtfLibrary*>(nullptr);
        EMBER_LIBRARY_FUNCTION(library, t, Init, TTF_Init, ok);
        EMBER_LIBRARY_FUNCTION(library, t, Quit, TTF_Quit, ok);
        EMBER_LIBRARY_FUNCTION(library, t, OpenFontRW, TTF_OpenFontRW, ok);
        EMBER_LIBRARY_FUNCTION(library, t, SetFontSize, TTF_SetFontSize, ok);
        EMBER_LIBRARY_FUNCTION(library, t, SetFontHinting, TTF_SetFontHinting, ok);
        EMBER_LIBRARY_FUNCTION(library, t, CloseFont, TTF_CloseFont, ok);
        EMBER_LIBRARY_FUNCTION(library, t, SizeUTF8, TTF_SizeUTF8, ok);
        EMBER_LIBRARY_FUNCTION(library, t, RenderUTF8_Blended, TTF_RenderUTF8_Blended, ok);
        return ok ? &t : nullptr;
    }();
    // A failed load is not retried, yet every later caller still gets the reason.
    if (!table && error) *error = "SDL_ttf not loaded: " + library.Error();
    return table;
}

}  // namespace ember
