#pragma once

#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Math.hpp"

namespace ember {

// Text for one SDL renderer: the font file read once and opened once per pixel size, rendered lines
// kept as textures by (text, size, colour) with least-recently-used eviction, since HUD texts
// change a little every frame. A see-through colour held for two frames running (a shadow) gets a
// line of its own with the alpha rendered in, since a copy modulated by alpha takes the software
// renderer's slow path; a fading one is drawn from the opaque line with the alpha applied.
// An accelerated renderer tints a copy for nothing: there every colour of a line is drawn from
// one white line, so a text and its shadow are rendered and uploaded once.
// A font that cannot be opened is reported once; text then draws nothing.
class SdlTextCache {
  public:
    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, std::size_t capacity);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool HasFont() const { return fontOk_; }
    const std::string& Error() const { return error_; }

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Color mod{255, 255, 255, 255};  // to apply when drawing: white once rendered in
    };
    // `frame` stamps the use: lines drawn in the current frame are never evicted.
    Line Get(std::string_view text, int sizePx, Color color, long long frame);
    // Size of the line in pixels; without a font, an estimate so layouts still work.
    Vec2 Measure(std::string_view text, int sizePx);

    // Drops lines not drawn for more than idleFrames: a readout that changes leaves a line for
    // each value it showed, which would otherwise stay until the cache is full.
    void Sweep(long long frame, long long idleFrames);

    std::size_t LineCount() const { return lines_.size(); }
    long long Renders() const { return renders_; }

  private:
    bool ReadFontFile();
    TTF_Font* Font(int sizePx);  // valid until the next call with another size
    void MakeKey(std::string_view text, int sizePx, Color color);
    Line Lookup(std::string_view text, int sizePx, Color color, long long frame);
    Line Render(std::string_view text, int sizePx, Color color, long long frame);
    struct Entry {
        std::string key;
        Line line;
        long long lastUsed;
    };

    SDL_Renderer* renderer_;
    std::filesystem::path fontPath_;
    // Every open font reads from here: the file mapped (only the parts texts use are ever
    // loaded), or read whole where there is no mapping (the browser).
    std::string fontBytes_;
    const char* fontData_ = nullptr;
    std::size_t fontSize_ = 0;
    void* fontMap_ = nullptr;
    std::size_t capacity_;
    const struct TtfLibrary* ttf_ = nullptr;
    bool tint_ = false;  // lines are rendered white and tinted as they are drawn
    bool ttfReady_ = false;
    bool fontOk_ = false;
    std::string error_;
    // One font, opened once and set to each size as a line asks for it: opening parses the
    // whole face again, most of a first frame's text work in the browser.
    TTF_Font* font_ = nullptr;
    int fontPx_ = 0;
    std::list<Entry> lines_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::string keyScratch_;
    std::unordered_map<std::string, long long> asked_;  // see-through lines asked for, by frame
    long long renders_ = 0;
};

}  // namespace ember
