/*
 * Encodes an SDL surface as PNG into a stream or file through SDL_image, whose functions are
 * looked up at run time. The path overload opens a stream and hands it to the stream overload,
 * which fetches the function table and closes the stream whether or not encoding succeeds.
 */
#include "engine/render/PngWriter.hpp"

#include <SDL_image.h>

#include "engine/core/DynamicLibrary.hpp"

namespace ember {

namespace {

struct ImageFunctions {
    decltype(&IMG_Init) Init;
    decltype(&IMG_SavePNG_RW) SavePNG_RW;
};

const ImageFunctions* Functions(std::string* error) {
    static DynamicLibrary library{"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
    // Built once: a failed load is remembered as null and not tried again.
    static const ImageFunctions* const table = [] {
        static ImageFunctions t{};
        bool ok = library.Ok();
        if (!ok) return static_cast<ImageFunctions*>(nullptr);
        EMBER_LIBRARY_FUNCTION(library, t, Init, IMG_Init, ok);
        EMBER_LIBRARY_FUNCTION(library, t, SavePNG_RW, IMG_SavePNG_RW, ok);
        if (ok) t.Init(IMG_INIT_PNG);
        return ok ? &t : nullptr;
    }();
    if (!table && error) *error = "SDL_image not loaded: " + library.Error();
    return table;
}

}  // namespace

bool PngWriter::Write(SDL_Surface* surface, SDL_RWops* out, std::string* error) {
    const ImageFunctions* img = Functions(error);
    if (!img || !surface || !out) {
        if (out) SDL_RWclose(out);
        // Without a table, Functions has already stored the reason.
        if (img && error) *error = SDL_GetError();
        return false;
    }
    // The last argument makes SDL_image close out.
    if (img->SavePNG_RW(surface, out, 1) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

bool PngWriter::Write(SDL_Surface* surface, const std::string& path, std::string* error) {
    // A failed open arrives as a null stream, reported above.
    return Write(surface, SDL_RWFromFile(path.c_str(), "wb"), error);
}

}  // namespace ember
