#include "engine/render/SdlTextureCache.hpp"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace ember {

namespace {

constexpr std::size_t kKeptScratchBytes = 256 * 1024;

struct Premul {
    float r, g, b, a;
};

// Resamples one line of premultiplied pixels: box filter when shrinking, linear when growing.
void ResampleLine(const Premul* src, int srcLen, int srcStride, Premul* dst, int dstLen,
                  int dstStride) {
    const float scale = static_cast<float>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        Premul acc{0, 0, 0, 0};
        if (scale > 1) {
            const float x0 = i * scale, x1 = x0 + scale;
            float total = 0;
            for (int s = static_cast<int>(x0); s < srcLen && s < x1; ++s) {
                const float w = std::min(x1, s + 1.0f) - std::max(x0, static_cast<float>(s));
                if (w <= 0) continue;
                const Premul& p = src[s * srcStride];
                acc = {acc.r + p.r * w, acc.g + p.g * w, acc.b + p.b * w, acc.a + p.a * w};
                total += w;
            }
            if (total > 0) acc = {acc.r / total, acc.g / total, acc.b / total, acc.a / total};
        } else {
            const float x = std::clamp((i + 0.5f) * scale - 0.5f, 0.0f, srcLen - 1.0f);
            const int s0 = static_cast<int>(x), s1 = std::min(s0 + 1, srcLen - 1);
            const float t = x - s0;
            const Premul &p = src[s0 * srcStride], &q = src[s1 * srcStride];
            acc = {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                   p.a + (q.a - p.a) * t};
        }
        dst[i * dstStride] = acc;
    }
}

// Straight-alpha resize done in premultiplied space, so transparent pixels do not darken edges.
void Resize(const Image& image, int w, int h, std::vector<Color>& out) {
    const int sw = image.Width(), sh = image.Height();
    std::vector<Premul> src(static_cast<std::size_t>(sw) * sh);
    for (std::size_t i = 0; i < src.size(); ++i) {
        const Color c = image.Pixels()[i];
        const float a = c.a / 255.0f;
        src[i] = {c.r * a, c.g * a, c.b * a, static_cast<float>(c.a)};
    }
    std::vector<Premul> wide(static_cast<std::size_t>(w) * sh);
    for (int y = 0; y < sh; ++y)
        ResampleLine(&src[static_cast<std::size_t>(y) * sw], sw, 1,
                     &wide[static_cast<std::size_t>(y) * w], w, 1);
    std::vector<Premul> done(static_cast<std::size_t>(w) * h);
    for (int x = 0; x < w; ++x) ResampleLine(&wide[x], sh, w, &done[x], h, w);
    out.resize(done.size());
    for (std::size_t i = 0; i < done.size(); ++i) {
        const Premul& p = done[i];
        if (p.a < 0.5f) {
            out[i] = {0, 0, 0, 0};
            continue;
        }
        const float k = 255.0f / p.a;
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        };
        out[i] = {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(p.a)};
    }
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::uint32_t pixelFormat)
    : renderer_(renderer), format_(pixelFormat) {}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [image, slot] : slots_) DestroySlot(slot);
}

void SdlTextureCache::DestroySlot(Slot& slot) {
    for (Sized& s : slot.sizes)
        if (s.texture) SDL_DestroyTexture(s.texture);
    slot.sizes.clear();
}

int SdlTextureCache::TextureCount() const {
    int n = 0;
    for (auto& [image, slot] : slots_) n += static_cast<int>(slot.sizes.size());
    return n;
}

SDL_Texture* SdlTextureCache::Get(const Image& image, int width, int height,
                                  const std::shared_ptr<Image>* owner, long long frame,
                                  bool* opaque) {
    if (width <= 0 || height <= 0 || image.Width() <= 0 || image.Height() <= 0) return nullptr;
    Slot& slot = slots_[&image];
    if (owner && *owner) {
        // A dead image's address can be reused by a new one; its textures are not ours.
        if (slot.owned && slot.owner.lock().get() != owner->get()) DestroySlot(slot);
        slot.owner = *owner;
        slot.owned = true;
    }
    auto it = std::find_if(slot.sizes.begin(), slot.sizes.end(),
                           [&](const Sized& s) { return s.width == width && s.height == height; });
    const bool native = width == image.Width() && height == image.Height();
    if (it == slot.sizes.end() && !native) {
        // A size that changes every frame (a zooming camera) would be resampled every frame:
        // until a size holds for two frames running, the image's own texture is drawn scaled.
        std::erase_if(slot.asked, [frame](const Asked& a) { return a.frame < frame - 1; });
        auto asked = std::find_if(slot.asked.begin(), slot.asked.end(), [&](const Asked& a) {
            return a.width == width && a.height == height;
        });
        const bool held = asked != slot.asked.end() && asked->frame == frame - 1;
        if (!held) {
            if (asked == slot.asked.end())
                slot.asked.push_back({width, height, frame});
            else
                asked->frame = frame;
            return Get(image, image.Width(), image.Height(), owner, frame, opaque);
        }
    }
    if (it == slot.sizes.end()) {
        // An image drawn at a new size (a zoom, an animated rect) lets go of sizes unused since
        // the last frame, so a changing size does not pile up textures.
        std::erase_if(slot.sizes, [&](Sized& s) {
            if (s.lastUsed >= frame - 1) return false;
            SDL_DestroyTexture(s.texture);
            return true;
        });
        slot.sizes.push_back({width, height, 0, nullptr, frame, false});
        it = slot.sizes.end() - 1;
        it->texture =
            SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!it->texture) {
            spdlog::error("texture {}x{} could not be created: {}", width, height, SDL_GetError());
            slot.sizes.pop_back();
            return nullptr;
        }
        SDL_SetTextureBlendMode(it->texture, SDL_BLENDMODE_BLEND);
        it->version = image.Version() + 1;  // forces the first upload
    }
    it->lastUsed = frame;
    if (it->version != image.Version() && !Upload(image, *it)) return nullptr;
    if (opaque) *opaque = it->opaque;
    return it->texture;
}

bool SdlTextureCache::Upload(const Image& image, Sized& s) {
    std::vector<Color> resized;
    const std::vector<Color>* pixels = &image.Pixels();
    if (s.width != image.Width() || s.height != image.Height()) {
        Resize(image, s.width, s.height, resized);
        pixels = &resized;
    }
    const int srcPitch = s.width * 4;
    const int dstPitch = s.width * SDL_BYTESPERPIXEL(format_);
    scratch_.resize(static_cast<std::size_t>(dstPitch) * s.height);
    if (SDL_ConvertPixels(s.width, s.height, SDL_PIXELFORMAT_RGBA32, pixels->data(), srcPitch,
                          format_, scratch_.data(), dstPitch) != 0 ||
        SDL_UpdateTexture(s.texture, nullptr, scratch_.data(), dstPitch) != 0) {
        spdlog::error("texture upload failed: {}", SDL_GetError());
        return false;
    }
    // A backdrop's worth of scratch is let go at once; a sprite's is kept for the next upload.
    if (scratch_.size() > kKeptScratchBytes) std::vector<std::uint8_t>().swap(scratch_);
    s.opaque = std::all_of(pixels->begin(), pixels->end(), [](Color c) { return c.a == 255; });
    s.version = image.Version();
    ++uploads_;
    return true;
}

void SdlTextureCache::Sweep(long long frame, long long idleFrames) {
    for (auto it = slots_.begin(); it != slots_.end();) {
        Slot& slot = it->second;
        if (slot.owned && slot.owner.expired()) {
            DestroySlot(slot);
        } else {
            std::erase_if(slot.sizes, [&](Sized& s) {
                if (frame - s.lastUsed <= idleFrames) return false;
                SDL_DestroyTexture(s.texture);
                return true;
            });
        }
        it = slot.sizes.empty() ? slots_.erase(it) : std::next(it);
    }
}

}  // namespace ember
