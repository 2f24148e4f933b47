#pragma once

#include <string>

#include <SDL.h>

namespace ember {

// Writes surfaces as PNG through SDL_image, loaded on the first picture written (screenshots,
// heat maps, art sheets), so no other run loads it or its codecs.
class PngWriter {
  public:
    // Encodes `surface` into `out`, which it closes. False, with the reason in `error`, when
    // the library is missing or the encoding failed.
    static bool Write(SDL_Surface* surface, SDL_RWops* out, std::string* error = nullptr);
    static bool Write(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);
};

}  // namespace ember
