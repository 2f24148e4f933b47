/*
 * Turns strings into SDL textures and measures them, rendering a line only when no cached copy
 * fits. A request passes from Get through Lookup to Render, which sets the shared font to the
 * wanted size and uploads the result. The line list, in order of use, and the index into it
 * describe the same entries, so they must change together. The frame number passed in must not go
 * backwards, since eviction, sweeping and the test for a held colour all compare frames.
 */
#include "engine/render/SdlTextCache.hpp"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/DataFiles.hpp"
#include "engine/render/TtfLibrary.hpp"

namespace ember {

namespace {
constexpr int kMinSize = 4, kMaxSize = 400;

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as C3 A9
// counts once.
int CountCodePoints(std::string_view s) {
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath,
                           std::size_t capacity)
    : renderer_(renderer),
      fontPath_(std::move(fontPath)),
      capacity_(std::max<std::size_t>(capacity, 8)) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, this stays false and colours are rendered into the lines
    // as for the software renderer.
    tint_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    std::error_code ec;
    if (fontPath_.empty()) {
        error_ = "no font found (install fonts-dejavu-core); text will not be drawn";
    } else if (!std::filesystem::is_regular_file(fontPath_, ec) || !ReadFontFile()) {
        error_ = "font file not found: " + fontPath_.string() +
                 " (install fonts-dejavu-core); text will not be drawn";
    } else if (std::string why; !(ttf_ = TtfLibrary::Get(&why))) {
        error_ = why + "; text will not be drawn";
    } else if (ttf_->Init() != 0) {
        error_ =
            std::string("SDL_ttf could not start: ") + TTF_GetError() + "; text will not be drawn";
    } else {
        ttfReady_ = true;
        // Opening one size here proves the bytes are a usable font; Get and Measure then go by
        // fontOk_.
        fontOk_ = Font(16) != nullptr;
        if (!fontOk_)
            error_ = "font " + fontPath_.string() + " could not be opened: " + TTF_GetError() +
                     "; text will not be drawn";
    }
    if (!fontOk_) spdlog::error("{}", error_);
}

SdlTextCache::~SdlTextCache() {
    for (Entry& e : lines_)
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    // The order matters: the font goes before the library shuts down and before the mapping it
    // reads from is removed.
    if (font_) ttf_->CloseFont(font_);
    if (ttfReady_) ttf_->Quit();
#ifndef __EMSCRIPTEN__
    if (fontMap_) munmap(fontMap_, fontSize_);
#endif
}

// The file is read once: every size opens from memory rather than through many small file
// reads, which a browser's file system makes slow.
bool SdlTextCache::ReadFontFile() {
#ifndef __EMSCRIPTEN__
    const int fd = open(fontPath_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        void* map =
            mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            fontMap_ = map;
            fontData_ = static_cast<const char*>(map);
            fontSize_ = static_cast<std::size_t>(st.st_size);
        }
    }
    // The mapping stays valid after the descriptor is closed.
    if (fd >= 0) close(fd);
    if (fontMap_) return true;
#endif
    if (!ReadWholeFile(fontPath_, fontBytes_) || fontBytes_.empty()) return false;
    fontData_ = fontBytes_.data();
    fontSize_ = fontBytes_.size();
    return true;
}

TTF_Font* SdlTextCache::Font(int sizePx) {
    if (!ttfReady_) return nullptr;
    // Measure and Render both come through here, so they agree on the clamped size: a request for
    // 2 uses 4.
    sizePx = std::clamp(sizePx, kMinSize, kMaxSize);
    if (font_) {
        if (sizePx != fontPx_ && ttf_->SetFontSize(font_, sizePx) != 0) {
            fontPx_ = 0;  // unknown: set again next time
            return nullptr;
        }
        fontPx_ = sizePx;
        return font_;
    }
    // The bytes are not copied, so fontData_ must outlive the font. The 1 passed below makes
    // SDL_ttf close the stream itself.
    SDL_RWops* bytes = SDL_RWFromConstMem(fontData_, static_cast<int>(fontSize_));
    font_ = bytes ? ttf_->OpenFontRW(bytes, 1, sizePx) : nullptr;
    if (!font_) return nullptr;
#ifdef __EMSCRIPTEN__
    // Running the font's hinting programs is most of a line's cost in the browser, where the
    // first frame waits for its texts; the canvas is scaled to the screen there anyway.
    ttf_->SetFontHinting(font_, TTF_HINTING_NONE);
#endif
    fontPx_ = sizePx;
    return font_;
}

void SdlTextCache::MakeKey(std::string_view text, int sizePx, Color color) {
    keyScratch_.assign(text);
    // Keeps the text apart from the size: without it "HP 1" at 20 and "HP " at 120 would both
    // begin "HP 120".
    keyScratch_.push_back('\0');
    keyScratch_.append(std::to_string(sizePx));
    keyScratch_.push_back(static_cast<char>(color.r));
    keyScratch_.push_back(static_cast<char>(color.g));
    keyScratch_.push_back(static_cast<char>(color.b));
    keyScratch_.push_back(static_cast<char>(color.a));
}

// The texture in the returned line still belongs to the cache and may be destroyed in a later
// frame, so ask again each frame. An empty line with a null texture means there is nothing to
// draw.
SdlTextCache::Line SdlTextCache::Get(std::string_view text, int sizePx, Color color,
                                     long long frame) {
    if (!fontOk_ || text.empty() || color.a == 0) return {};
    if (!tint_) return Lookup(text, sizePx, color, frame);
    Line white = Lookup(text, sizePx, {255, 255, 255, 255}, frame);
    white.mod = color;
    return white;
}

SdlTextCache::Line SdlTextCache::Lookup(std::string_view text, int sizePx, Color color,
                                        long long frame) {
    MakeKey(text, sizePx, color);
    if (auto hit = index_.find(keyScratch_); hit != index_.end()) {
        // Splicing moves the node without invalidating iterators, so the index entry stays good.
        lines_.splice(lines_.begin(), lines_, hit->second);
        hit->second->lastUsed = frame;
        return hit->second->line;
    }
    if (color.a != 255) {
        auto [it, added] = asked_.try_emplace(keyScratch_, frame);
        // First asked for in frame 10, a colour is drawn from the opaque line; asked for again in
        // frame 11, it is rendered with its alpha. A second request within frame 10 does not
        // count, and a fade has a new key at each alpha.
        const bool held = !added && it->second == frame - 1;
        it->second = frame;
        if (held) {
            asked_.erase(it);
            return Render(text, sizePx, color, frame);
        }
        // Only entries from this frame or the last can still become held, so older ones can go.
        if (asked_.size() > capacity_)
            std::erase_if(asked_, [frame](const auto& kv) { return kv.second < frame - 1; });
        // Recurses once at most, as alpha is now 255. This call overwrites keyScratch_.
        Line opaque = Lookup(text, sizePx, {color.r, color.g, color.b, 255}, frame);
        opaque.mod.a = color.a;
        return opaque;
    }
    return Render(text, sizePx, color, frame);
}

SdlTextCache::Line SdlTextCache::Render(std::string_view text, int sizePx, Color color,
                                        long long frame) {
    TTF_Font* font = Font(sizePx);
    if (!font) return {};
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string utf8(text);
    SDL_Surface* surface =
        ttf_->RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) return {};
    Line line{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!line.texture) return {};
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    ++renders_;

    MakeKey(text, sizePx, color);
    lines_.push_front({keyScratch_, line, frame});
    index_.emplace(keyScratch_, lines_.begin());
    // Evict from the cold end, but never a line this frame still draws.
    while (lines_.size() > capacity_ && lines_.back().lastUsed != frame) {
        Entry& cold = lines_.back();
        SDL_DestroyTexture(cold.line.texture);
        // The key lives in the list node, so the index entry must go before the node does.
        index_.erase(cold.key);
        lines_.pop_back();
    }
    return line;
}

void SdlTextCache::Sweep(long long frame, long long idleFrames) {
    // Most recently used first: the idle lines are the tail.
    while (!lines_.empty() && frame - lines_.back().lastUsed > idleFrames) {
        SDL_DestroyTexture(lines_.back().line.texture);
        index_.erase(lines_.back().key);
        lines_.pop_back();
    }
    // This map has no order of use, so it is scanned whole.
    std::erase_if(asked_, [&](const auto& kv) { return frame - kv.second > idleFrames; });
}

Vec2 SdlTextCache::Measure(std::string_view text, int sizePx) {
    if (text.empty()) return {0, static_cast<float>(sizePx)};
    if (TTF_Font* font = fontOk_ ? Font(sizePx) : nullptr) {
        int w = 0, h = 0;
        const std::string utf8(text);
        if (ttf_->SizeUTF8(font, utf8.c_str(), &w, &h) == 0)
            return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Five characters at 20 pixels give about 60 x 23.4. This also serves when the font cannot be
    // set to the size.
    return {0.6f * sizePx * CountCodePoints(text), 1.17f * sizePx};
}

}  // namespace ember
