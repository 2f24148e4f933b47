#include "engine/render/SdlTextureCache.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include <spdlog/spdlog.h>

namespace ember {

namespace {

constexpr std::size_t kKeptScratchBytes = 256 * 1024;
constexpr long long kStaleSizeFrames = 60;
// Frames a new size must hold before it is resampled: two for most, more for a picture of half
// the window or more, whose resample takes tens of milliseconds.
constexpr long long kHoldFrames = 2, kBigHoldFrames = 10;
constexpr long long kBigPixels = 1280 * 720 / 2;
// Pictures this big that can paint themselves again keep their pixels packed once a texture is
// made of them, so no later size paints them again, nor holds the whole picture beside it.
constexpr long long kPackedPixels = 512 * 512;
// Rows held above and below the shown ones in a band: a shaking camera moves a few dozen.
constexpr int kBandMargin = 40;

struct Premul {
    float r, g, b, a;
};

// The source pixels and weights of each destination pixel along one axis: a box filter when
// shrinking, linear when growing.
struct Taps {
    std::vector<int> first;  // destination i uses taps [first[i], first[i + 1])
    std::vector<int> source;
    std::vector<float> weight;
    int widest = 1;
};

Taps MakeTaps(int srcLen, int dstLen) {
    Taps taps;
    taps.first.reserve(static_cast<std::size_t>(dstLen) + 1);
    const float scale = static_cast<float>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        const int begin = static_cast<int>(taps.source.size());
        taps.first.push_back(begin);
        if (scale > 1) {
            const float x0 = i * scale, x1 = x0 + scale;
            float total = 0;
            for (int s = static_cast<int>(x0); s < srcLen && s < x1; ++s) {
                const float w = std::min(x1, s + 1.0f) - std::max(x0, static_cast<float>(s));
                if (w <= 0) continue;
                taps.source.push_back(s);
                taps.weight.push_back(w);
                total += w;
            }
            for (std::size_t k = static_cast<std::size_t>(begin); k < taps.weight.size(); ++k)
                taps.weight[k] /= total;
        } else {
            const float x = std::clamp((i + 0.5f) * scale - 0.5f, 0.0f, srcLen - 1.0f);
            const int s0 = static_cast<int>(x), s1 = std::min(s0 + 1, srcLen - 1);
            const float t = x - s0;
            taps.source.insert(taps.source.end(), {s0, s1});
            taps.weight.insert(taps.weight.end(), {1 - t, t});
        }
        taps.widest = std::max(taps.widest, static_cast<int>(taps.source.size()) - begin);
    }
    taps.first.push_back(static_cast<int>(taps.source.size()));
    return taps;
}

// Where each channel sits in a 32-bit pixel of `format`; false for other layouts.
bool ChannelShifts(std::uint32_t format, int* r, int* g, int* b, int* a) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_XRGB8888:
            *r = 16, *g = 8, *b = 0, *a = 24;
            return true;
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888:
            *r = 0, *g = 8, *b = 16, *a = 24;
            return true;
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_RGBX8888:
            *r = 24, *g = 16, *b = 8, *a = 0;
            return true;
        case SDL_PIXELFORMAT_BGRA8888:
        case SDL_PIXELFORMAT_BGRX8888:
            *r = 8, *g = 16, *b = 24, *a = 0;
            return true;
        default:
            return false;
    }
}

// Copies rows of straight RGBA pixels into a texture's 32-bit format. A shuffle of channels, so
// done here rather than through SDL's general converter, which sets up a blit for every call.
bool PackRows(const Color* src, int w, int rows, std::uint32_t format, std::uint8_t* out,
              int pitch) {
    int rs, gs, bs, as;
    if (!ChannelShifts(format, &rs, &gs, &bs, &as))
        return SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, src, w * 4, format, out, pitch) ==
               0;
    for (int y = 0; y < rows; ++y) {
        const Color* s = src + static_cast<std::size_t>(y) * w;
        auto* d = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * pitch);
        for (int i = 0; i < w; ++i)
            d[i] = (std::uint32_t{s[i].r} << rs) | (std::uint32_t{s[i].g} << gs) |
                   (std::uint32_t{s[i].b} << bs) | (std::uint32_t{s[i].a} << as);
    }
    return true;
}

// A solid picture drawn larger (a zoomed backdrop): no alpha to premultiply, and both axes
// linear, so 8-bit fixed-point taps and rows packed straight into the texture's format. Gives
// the float filter's pixels to within one step.
bool GrowSolid(const Image& image, int w, int h, int top, int rows, std::uint32_t format,
               std::uint8_t* out, int pitch) {
    int rs, gs, bs, as;
    if (!ChannelShifts(format, &rs, &gs, &bs, &as)) return false;
    const int sw = image.Width(), sh = image.Height();
    struct Tap {
        int s0, s1, t;  // source pixels and the second one's weight out of 256
    };
    auto taps = [](int srcLen, int dstLen, int i) {
        const float scale = static_cast<float>(srcLen) / dstLen;
        const float x = std::clamp((i + 0.5f) * scale - 0.5f, 0.0f, srcLen - 1.0f);
        const int s0 = static_cast<int>(x);
        return Tap{s0, std::min(s0 + 1, srcLen - 1),
                   static_cast<int>(std::lround((x - static_cast<float>(s0)) * 256))};
    };
    std::vector<Tap> across(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i) across[static_cast<std::size_t>(i)] = taps(sw, w, i);
    // Two source rows widened to w (channels times 256), kept while the rows below use them.
    std::vector<std::uint16_t> wide[2] = {
        std::vector<std::uint16_t>(static_cast<std::size_t>(w) * 3),
        std::vector<std::uint16_t>(static_cast<std::size_t>(w) * 3)};
    int wideRow[2] = {-1, -1};
    std::vector<Color> unpacked(static_cast<std::size_t>(sw));
    auto widened = [&](int row) -> const std::uint16_t* {
        std::vector<std::uint16_t>& line = wide[row & 1];
        if (wideRow[row & 1] == row) return line.data();
        wideRow[row & 1] = row;
        const Color* src = image.Row(row, unpacked.data());
        std::uint16_t* o = line.data();
        for (const Tap& t : across) {
            const Color a = src[t.s0], b = src[t.s1];
            const int u = 256 - t.t;
            o[0] = static_cast<std::uint16_t>(a.r * u + b.r * t.t);
            o[1] = static_cast<std::uint16_t>(a.g * u + b.g * t.t);
            o[2] = static_cast<std::uint16_t>(a.b * u + b.b * t.t);
            o += 3;
        }
        return line.data();
    };
    const std::uint32_t alpha = 255u << as;
    for (int y = top; y < top + rows; ++y) {
        const Tap down = taps(sh, h, y);
        const std::uint16_t* a = widened(down.s0);
        const std::uint16_t* b = widened(down.s1);
        const std::uint32_t v = static_cast<std::uint32_t>(down.t), u = 256 - v;
        auto* dst =
            reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y - top) * pitch);
        for (int i = 0; i < w; ++i, a += 3, b += 3) {
            const std::uint32_t r = (a[0] * u + b[0] * v + 32768) >> 16;
            const std::uint32_t g = (a[1] * u + b[1] * v + 32768) >> 16;
            const std::uint32_t bl = (a[2] * u + b[2] * v + 32768) >> 16;
            dst[i] = (r << rs) | (g << gs) | (bl << bs) | alpha;
        }
    }
    return true;
}

// Straight-alpha resize done in premultiplied space, so transparent pixels do not darken edges.
// Works a row at a time, keeping only the few widened source rows the current row needs, and
// writes the rows [top, top + rows) of the w x h result in the texture's format: a backdrop's
// resize holds one copy of what it keeps.
bool Resize(const Image& image, int w, int h, int top, int rows, std::uint32_t format,
            std::uint8_t* out, int pitch, bool solid) {
    const int sw = image.Width(), sh = image.Height();
    if (solid && w >= sw && h >= sh && GrowSolid(image, w, h, top, rows, format, out, pitch))
        return true;
    const Taps across = MakeTaps(sw, w), down = MakeTaps(sh, h);
    const std::size_t ring = static_cast<std::size_t>(down.widest);
    std::vector<std::vector<Premul>> wide(ring, std::vector<Premul>(static_cast<std::size_t>(w)));
    std::vector<int> wideRow(ring, -1);
    std::vector<Color> unpacked(static_cast<std::size_t>(sw));
    auto widened = [&](int row) -> const std::vector<Premul>& {
        const std::size_t slot = static_cast<std::size_t>(row) % ring;
        std::vector<Premul>& line = wide[slot];
        if (wideRow[slot] == row) return line;
        wideRow[slot] = row;
        const Color* src = image.Row(row, unpacked.data());
        for (int i = 0; i < w; ++i) {
            Premul acc{0, 0, 0, 0};
            for (int k = across.first[i]; k < across.first[i + 1]; ++k) {
                const Color c = src[across.source[k]];
                const float wa = across.weight[k] * (c.a / 255.0f);
                acc = {acc.r + c.r * wa, acc.g + c.g * wa, acc.b + c.b * wa,
                       acc.a + c.a * across.weight[k]};
            }
            line[i] = acc;
        }
        return line;
    };
    std::vector<Color> row(static_cast<std::size_t>(w));
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    std::vector<const Premul*> lines(ring);
    for (int y = top; y < top + rows; ++y) {
        const int k0 = down.first[y], k1 = down.first[y + 1];
        for (int k = k0; k < k1; ++k)
            lines[static_cast<std::size_t>(k - k0)] = widened(down.source[k]).data();
        for (int i = 0; i < w; ++i) {
            Premul p{0, 0, 0, 0};
            for (int k = k0; k < k1; ++k) {
                const Premul& q = lines[static_cast<std::size_t>(k - k0)][i];
                const float t = down.weight[k];
                p = {p.r + q.r * t, p.g + q.g * t, p.b + q.b * t, p.a + q.a * t};
            }
            if (p.a < 0.5f) {
                row[i] = {0, 0, 0, 0};
                continue;
            }
            const float k = 255.0f / p.a;
            row[i] = {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(p.a)};
        }
        if (!PackRows(row.data(), w, 1, format, out + static_cast<std::size_t>(y - top) * pitch,
                      pitch))
            return false;
    }
    return true;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::uint32_t pixelFormat,
                                 std::uint32_t opaqueFormat, bool software)
    : renderer_(renderer),
      mirrorCopies_(software),
      streaming_(software),
      format_(pixelFormat),
      opaqueFormat_(opaqueFormat ? opaqueFormat : pixelFormat) {}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [image, slot] : slots_) DestroySlot(slot);
}

bool SdlTextureCache::Painting(Slot& slot) {
    return slot.painting.valid() &&
           slot.painting.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void SdlTextureCache::StartPainting(Slot& slot, const Image& image) {
    if (slot.painting.valid()) return;
#ifndef __EMSCRIPTEN__
    if (std::shared_ptr<Image> kept = slot.owner.lock(); kept && kept.get() == &image) {
        slot.painting = std::async(std::launch::async, [kept] { kept->Pixels(); });
        return;
    }
#endif
    image.Pixels();
}

void SdlTextureCache::DestroySlot(Slot& slot) {
    if (slot.painting.valid()) slot.painting.get();
    for (Sized& s : slot.sizes)
        if (s.texture) SDL_DestroyTexture(s.texture);
    slot.sizes.clear();
    slot.scanned = false;
}

void SdlTextureCache::Pack(Slot& slot, const Image& image) {
    if (static_cast<long long>(image.Width()) * image.Height() < kPackedPixels ||
        !image.CanRepaint() || !image.IsPainted())
        return;
    if (slot.painting.valid()) slot.painting.get();
    image.PackPixels();
}

bool SdlTextureCache::IsOpaque(Slot& slot, const Image& image) {
    if (!slot.scanned || slot.scannedVersion != image.Version()) {
        std::vector<Color> unpacked(image.IsPainted() ? 0
                                                      : static_cast<std::size_t>(image.Width()));
        slot.opaque = true;
        for (int y = 0; y < image.Height() && slot.opaque; ++y) {
            const Color* row = image.Row(y, unpacked.data());
            slot.opaque = std::all_of(row, row + image.Width(), [](Color c) { return c.a == 255; });
        }
        slot.scanned = true;
        slot.scannedVersion = image.Version();
    }
    return slot.opaque;
}

bool SdlTextureCache::MakeTexture(Sized& s, bool opaque) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.format = opaque ? opaqueFormat_ : format_;
    s.texture = SDL_CreateTexture(
        renderer_, s.format, streaming_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        s.width, s.rows);
    if (!s.texture) {
        spdlog::error("texture {}x{} could not be created: {}", s.width, s.rows, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    s.opaque = opaque;
    return true;
}

int SdlTextureCache::TextureCount() const {
    int n = 0;
    for (auto& [image, slot] : slots_) n += static_cast<int>(slot.sizes.size());
    return n;
}

std::size_t SdlTextureCache::TexturePixels() const {
    std::size_t n = 0;
    for (auto& [image, slot] : slots_)
        for (const Sized& s : slot.sizes)
            n += static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.rows);
    return n;
}

SDL_Texture* SdlTextureCache::Get(const Image& image, int width, int height,
                                  const std::shared_ptr<Image>* owner, long long frame,
                                  bool* opaque, bool* mirrored, const Band* shown, Held* held) {
    const bool mirror = mirrored && *mirrored && mirrorCopies_;
    if (mirrored) *mirrored = false;
    if (width <= 0 || height <= 0 || image.Width() <= 0 || image.Height() <= 0) return nullptr;
    Slot& slot = slots_[&image];
    if (owner && *owner) {
        // A dead image's address can be reused by a new one; its textures are not ours.
        if (slot.owned && slot.owner.lock().get() != owner->get()) DestroySlot(slot);
        slot.owner = *owner;
        slot.owned = true;
    }
    // A solid picture drawn larger than itself and much taller than its rows on screen (a
    // zoomed backdrop) keeps a band of those rows only, in a texture of the window's height.
    Band band{0, height};
    if (shown && width > image.Width() && height > shown->rows + 2 * kBandMargin &&
        IsOpaque(slot, image)) {
        band.top = std::max(0, shown->top - kBandMargin);
        band.rows = std::min(height, shown->top + shown->rows + kBandMargin) - band.top;
    }
    // Whether a texture, drawn at width x height, has every row on screen.
    auto covers = [&](const Sized& s) {
        if (!shown || s.rows == s.height) return true;
        const double k = static_cast<double>(height) / s.height;
        return s.top * k <= shown->top + 0.5 &&
               (s.top + s.rows) * k >= shown->top + shown->rows - 0.5;
    };
    auto it = std::find_if(slot.sizes.begin(), slot.sizes.end(), [&](const Sized& s) {
        return s.width == width && s.height == height && s.mirrored == mirror && covers(s);
    });
    if (it == slot.sizes.end() && !slot.sizes.empty()) {
        // A size that changes every frame (a zooming camera) would be resampled every frame:
        // until a size holds for two frames running, the texture drawn last is drawn scaled.
        std::erase_if(slot.asked, [frame](const Asked& a) { return a.frame < frame - 1; });
        auto asked = std::find_if(slot.asked.begin(), slot.asked.end(), [&](const Asked& a) {
            return a.width == width && a.height == height;
        });
        // The other way round at a size it already has is no resample: made at once.
        // So is a band that no longer has the rows on screen (the camera shook past it).
        const long long hold =
            static_cast<long long>(width) * height >= kBigPixels ? kBigHoldFrames : kHoldFrames;
        const bool sizeHeld =
            (asked != slot.asked.end() && asked->frame == frame - 1 &&
             frame - asked->since + 1 >= hold) ||
            std::any_of(slot.sizes.begin(), slot.sizes.end(),
                        [&](const Sized& s) { return s.width == width && s.height == height; });
        auto drawnLast = [&] {
            return std::max_element(slot.sizes.begin(), slot.sizes.end(),
                                    [mirror](const Sized& a, const Sized& b) {
                                        return std::pair{a.mirrored == mirror, a.lastUsed} <
                                               std::pair{b.mirrored == mirror, b.lastUsed};
                                    });
        };
        if (!sizeHeld) {
            if (asked == slot.asked.end())
                slot.asked.push_back({width, height, frame, frame});
            else
                asked->frame = frame;
            it = drawnLast();
            // A band drawn scaled that would leave rows on screen bare is made at once.
            if (!covers(*it)) it = slot.sizes.end();
        } else if (hold == kBigHoldFrames && image.CanRepaint() && !image.IsPacked() &&
                   (!image.IsPainted() || Painting(slot))) {
            // A big picture that let its pixels go paints them again first (tens of
            // milliseconds): away from the drawing thread where there are threads, else in a
            // frame of its own; the texture drawn last stands in meanwhile.
            if (auto last = drawnLast(); covers(*last)) {
                if (asked != slot.asked.end()) asked->frame = frame;
                StartPainting(slot, image);
                it = last;
            }
        }
    }
    if (it == slot.sizes.end()) {
        // An image drawn at a new size (a zoom, an animated rect) lets go of the sizes it is not
        // drawn at in this frame, so a changing size never holds two backdrops' worth.
        std::erase_if(slot.sizes, [&](Sized& s) {
            if (s.lastUsed >= frame) return false;
            SDL_DestroyTexture(s.texture);
            return true;
        });
        const bool resampled = width != image.Width() || height != image.Height();
        slot.sizes.push_back(
            {width, height, mirror, 0, 0, nullptr, frame, false, band.top, band.rows, resampled});
        it = slot.sizes.end() - 1;
        const bool solid = IsOpaque(slot, image);
        Pack(slot, image);  // before the texture: never the whole picture and the texture at once
        if (!MakeTexture(*it, solid)) {
            slot.sizes.pop_back();
            return nullptr;
        }
        it->version = image.Version() + 1;  // forces the first upload
    }
    it->lastUsed = frame;
    if (it->version != image.Version()) {
        if (slot.painting.valid()) slot.painting.get();  // the pixels are the painter's till then
        Pack(slot, image);
        // A picture that gains or loses see-through pixels needs the other kind of texture.
        if (IsOpaque(slot, image) != it->opaque && !MakeTexture(*it, slot.opaque)) {
            slot.sizes.erase(it);
            return nullptr;
        }
        if (!Upload(image, *it)) return nullptr;
    }
    if (opaque) *opaque = it->opaque;
    if (mirrored) *mirrored = it->mirrored;
    if (held) *held = {it->width, it->height, it->top, it->rows};
    return it->texture;
}

bool SdlTextureCache::Upload(const Image& image, Sized& s) {
    // A streaming texture of the software renderer is its pixels: written in place, no copy.
    void* locked = nullptr;
    int pitch = s.width * SDL_BYTESPERPIXEL(s.format);
    if (streaming_ && SDL_LockTexture(s.texture, nullptr, &locked, &pitch) != 0) locked = nullptr;
    if (!locked) scratch_.resize(static_cast<std::size_t>(pitch) * s.rows);
    auto* out = locked ? static_cast<std::uint8_t*>(locked) : scratch_.data();
    const bool native =
        s.width == image.Width() && s.height == image.Height() && s.rows == s.height;
    bool converted = true;
    if (!native) {
        converted = Resize(image, s.width, s.height, s.top, s.rows, s.format, out, pitch, s.opaque);
    } else if (image.IsPacked() && !image.IsPainted()) {  // a row at a time, never whole
        std::vector<Color> unpacked(static_cast<std::size_t>(s.width));
        for (int y = 0; y < s.height && converted; ++y)
            converted = PackRows(image.Row(y, unpacked.data()), s.width, 1, s.format,
                                 out + static_cast<std::size_t>(y) * pitch, pitch);
    } else {
        converted = PackRows(image.Pixels().data(), s.width, s.height, s.format, out, pitch);
    }
    if (converted && s.mirrored) {
        const int bpp = SDL_BYTESPERPIXEL(s.format);
        for (int y = 0; y < s.rows; ++y) {
            std::uint8_t* row = out + static_cast<std::size_t>(y) * pitch;
            for (int a = 0, b = s.width - 1; a < b; ++a, --b)
                std::swap_ranges(row + a * bpp, row + (a + 1) * bpp, row + b * bpp);
        }
    }
    if (locked) SDL_UnlockTexture(s.texture);
    if (!converted || (!locked && SDL_UpdateTexture(s.texture, nullptr, out, pitch) != 0)) {
        spdlog::error("texture upload failed: {}", SDL_GetError());
        return false;
    }
    // A backdrop's worth of scratch is let go at once; a sprite's is kept for the next upload.
    if (scratch_.size() > kKeptScratchBytes) std::vector<std::uint8_t>().swap(scratch_);
    s.version = image.Version();
    ++uploads_;
    // The texture holds the picture now; one that can paint itself again lets its pixels go
    // until another size or the mirrored copy needs them.
    if (image.CanRepaint()) image.ReleasePixels();
    return true;
}

void SdlTextureCache::Sweep(long long frame, long long idleFrames, long long resampledIdleFrames) {
    for (auto it = slots_.begin(); it != slots_.end();) {
        Slot& slot = it->second;
        if (slot.owned && slot.owner.expired()) {
            DestroySlot(slot);
        } else {
            long long newest = 0;
            for (const Sized& s : slot.sizes) newest = std::max(newest, s.lastUsed);
            std::erase_if(slot.sizes, [&](Sized& s) {
                const bool stale = s.lastUsed < newest && frame - s.lastUsed > kStaleSizeFrames;
                const long long idle = s.resampled ? resampledIdleFrames : idleFrames;
                if (frame - s.lastUsed <= idle && !stale) return false;
                SDL_DestroyTexture(s.texture);
                return true;
            });
        }
        it = slot.sizes.empty() ? slots_.erase(it) : std::next(it);
    }
}

}  // namespace ember
