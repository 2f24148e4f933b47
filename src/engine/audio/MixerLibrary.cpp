/*
 * Binds the SDL_mixer functions at run time instead of linking against them, and hands callers one
 * table shared by the whole process. The first call to Get loads the library and fills the table;
 * later calls reuse that result, a failure included, so a failed load isn't tried again.
 */
#include "engine/audio/MixerLibrary.hpp"

#include "engine/core/DynamicLibrary.hpp"

namespace ember {

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    // Declared before the table because the table's initializer reads it, and static because the
    // stored function pointers lead into the loaded library.
    static DynamicLibrary library{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
    static const MixerLibrary* const table = [] {
        static MixerLibrary t{};
        bool ok = library.Ok();
        if (!ok) return static_cast<MixerLibrary*>(nullptr);
        EMBER_LIBRARY_FUNCTION(library, t, OpenAudio, Mix_OpenAudio, ok);
        EMBER_LIBRARY_FUNCTION(library, t, CloseAudio, Mix_CloseAudio, ok);
        EMBER_LIBRARY_FUNCTION(library, t, QuerySpec, Mix_QuerySpec, ok);
        EMBER_LIBRARY_FUNCTION(library, t, AllocateChannels, Mix_AllocateChannels, ok);
        EMBER_LIBRARY_FUNCTION(library, t, QuickLoad_RAW, Mix_QuickLoad_RAW, ok);
        EMBER_LIBRARY_FUNCTION(library, t, FreeChunk, Mix_FreeChunk, ok);
        EMBER_LIBRARY_FUNCTION(library, t, PlayChannelTimed, Mix_PlayChannelTimed, ok);
        EMBER_LIBRARY_FUNCTION(library, t, HaltChannel, Mix_HaltChannel, ok);
        EMBER_LIBRARY_FUNCTION(library, t, Volume, Mix_Volume, ok);
        EMBER_LIBRARY_FUNCTION(library, t, Playing, Mix_Playing, ok);
        EMBER_LIBRARY_FUNCTION(library, t, GetChunk, Mix_GetChunk, ok);
        return ok ? &t : nullptr;
    }();
    // Runs on each failing call, so a later caller gets the reason too; on success the caller's
    // string is left untouched.
    if (!table && error) *error = "SDL_mixer not loaded: " + library.Error();
    return table;
}

}  // namespace ember
