#pragma once

#include <string>

#include <SDL_ttf.h>

namespace ember {

// The SDL_ttf functions the game uses, from the library loaded when the first window's text
// is set up (a headless run never loads it, nor the font libraries behind it).
struct TtfLibrary {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFontRW) OpenFontRW;
    decltype(&TTF_SetFontSize) SetFontSize;
    decltype(&TTF_SetFontHinting) SetFontHinting;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;

    // Null, with the reason in `error`, when the library or one of its functions is missing.
    static const TtfLibrary* Get(std::string* error = nullptr);
};

}  // namespace ember
