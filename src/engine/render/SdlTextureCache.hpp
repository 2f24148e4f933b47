#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/Image.hpp"

namespace ember {

// Textures of images on one SDL renderer, keyed by image and drawn size. An image is uploaded
// again when its Version changes. A size other than the image's own is resampled on the CPU
// once, so drawing it is an unscaled copy (scaled copies are many times slower on the software
// renderer). An image's first texture is made at the size it is first drawn; a new size asked
// for in one frame only is drawn scaled from the texture drawn last, so a size that changes
// every frame is never resampled (a big picture waits for a size to hold a sixth of a second:
// the slow end of a camera's ease holds each size for a few frames). Textures of images that
// died, and sizes no longer drawn, are dropped.
class SdlTextureCache {
  public:
    // Pictures with no see-through pixel get textures in `opaqueFormat` (0: pixelFormat): in
    // the window's own format they are copied without any conversion. On the `software`
    // renderer a picture drawn mirrored gets a mirrored texture of its own (the renderer mirrors
    // through a scratch surface on every copy), and uploads write straight into the texture.
    SdlTextureCache(SDL_Renderer* renderer, std::uint32_t pixelFormat,
                    std::uint32_t opaqueFormat = 0, bool software = false);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // `owner`, when the image is shared, lets the cache notice as soon as the image dies.
    // `frame` stamps the use; textures used in the current frame are never dropped. *opaque,
    // when asked, tells whether every pixel is fully opaque (it may be drawn without blending).
    // *mirrored, when given, asks for the picture mirrored left to right and tells whether the
    // texture is (else the copy mirrors it).
    //
    // `shown`, when given, is the band of the drawn picture's rows on screen. A solid picture
    // drawn larger than itself and much taller than that band gets a texture of those rows and
    // a margin only (a zoomed backdrop shows a window's height of itself), made again when the
    // rows on screen leave it. *held tells what the texture holds: the picture drawn at
    // width x height, rows [top, top + rows) (all of them unless banded).
    struct Band {
        int top = 0, rows = 0;
    };
    struct Held {
        int width = 0, height = 0, top = 0, rows = 0;
    };
    SDL_Texture* Get(const Image& image, int width, int height, const std::shared_ptr<Image>* owner,
                     long long frame, bool* opaque = nullptr, bool* mirrored = nullptr,
                     const Band* shown = nullptr, Held* held = nullptr);
    // Drops textures of dead images, those unused for more than idleFrames (resampled ones,
    // such as a zoomed pose, after resampledIdleFrames: they are the big ones, and many poses
    // pass in a few seconds), and sizes an image has not been drawn at for a second while it
    // was drawn at another.
    void Sweep(long long frame, long long idleFrames, long long resampledIdleFrames);

    int TextureCount() const;
    std::size_t TexturePixels() const;  // held by all textures
    long long Uploads() const { return uploads_; }

  private:
    struct Sized {
        int width, height;
        bool mirrored;
        std::uint32_t version;
        std::uint32_t format;
        SDL_Texture* texture;
        long long lastUsed;
        bool opaque = false;
        int top = 0, rows = 0;   // the rows of width x height held: the texture is width x rows
        bool resampled = false;  // not at the image's own size
    };
    struct Asked {
        int width, height;
        long long frame, since;  // asked in every frame from since to frame
    };
    struct Slot {
        std::weak_ptr<Image> owner;
        bool owned = false;
        std::vector<Sized> sizes;
        std::vector<Asked> asked;              // sizes asked for lately but not yet held
        bool scanned = false, opaque = false;  // every pixel fully opaque, as of scannedVersion
        std::uint32_t scannedVersion = 0;
        std::future<void> painting;  // the picture painted again on another thread
    };
    bool IsOpaque(Slot& slot, const Image& image);
    static void Pack(Slot& slot, const Image& image);
    bool MakeTexture(Sized& s, bool opaque);
    bool Upload(const Image& image, Sized& s);
    void DestroySlot(Slot& slot);
    static bool Painting(Slot& slot);
    static void StartPainting(Slot& slot, const Image& image);

    SDL_Renderer* renderer_;
    bool mirrorCopies_, streaming_;
    std::uint32_t format_, opaqueFormat_;
    std::unordered_map<const Image*, Slot> slots_;
    std::vector<std::uint8_t> scratch_;
    long long uploads_ = 0;
};

}  // namespace ember
