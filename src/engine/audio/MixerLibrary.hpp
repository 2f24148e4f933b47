#pragma once

#include <string>

#include <SDL2/SDL_mixer.h>

namespace ember {

// The SDL_mixer functions the game uses, from the library loaded on the first sound device
// opened (a headless run never loads it).
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;

    // Null, with the reason in `error`, when the library or one of its functions is missing.
    static const MixerLibrary* Get(std::string* error = nullptr);
};

}  // namespace ember
