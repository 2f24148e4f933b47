#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Math.hpp"

namespace ember {

// Text for one SDL renderer: the font opened once per pixel size, rendered lines kept as
// textures by (text, size, colour) with least-recently-used eviction, since HUD texts change a
// little every frame. A font that cannot be opened is reported once; text then draws nothing.
class SdlTextCache {
  public:
    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, std::size_t capacity);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool HasFont() const { return fontOk_; }
    const std::string& Error() const { return error_; }

    struct Line {
        SDL_Texture* texture = nullptr;  // opaque colour; alpha comes from the draw
        int width = 0, height = 0;
    };
    // `frame` stamps the use: lines drawn in the current frame are never evicted.
    Line Get(std::string_view text, int sizePx, Color color, long long frame);
    // Size of the line in pixels; without a font, an estimate so layouts still work.
    Vec2 Measure(std::string_view text, int sizePx);

    std::size_t LineCount() const { return lines_.size(); }
    long long Renders() const { return renders_; }

  private:
    TTF_Font* Font(int sizePx);
    struct Entry {
        std::string key;
        Line line;
        long long lastUsed;
    };

    SDL_Renderer* renderer_;
    std::filesystem::path fontPath_;
    std::size_t capacity_;
    bool ttfReady_ = false;
    bool fontOk_ = false;
    std::string error_;
    std::map<int, TTF_Font*> fonts_;
    std::list<Entry> lines_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::string keyScratch_;
    long long renders_ = 0;
};

}  // namespace ember
