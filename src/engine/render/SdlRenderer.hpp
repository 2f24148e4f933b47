#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/Image.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlDrawList.hpp"

namespace ember {

class SdlTextureCache;
class SdlTextCache;
class SdlPainter;

struct SdlRendererOptions {
    int width = 1280, height = 720;  // window size in screen points
    std::string title = "Ember Duel";
    bool vsync = true;
    bool software = false;              // skip the accelerated renderer (reference images, tests)
    std::filesystem::path fontPath;     // empty: the one FindFont() finds
    std::shared_ptr<const Image> icon;  // the window's icon in task bars; none: the system's
    std::size_t textCacheSize = 256;    // rendered text lines kept
};

// The window backend: a resizable window whose 1280x720 reference canvas is letterboxed to
// 16:9. Draws world sprites and particles in sorting order, then debug shapes (while the
// render system's debugDraw is on), then the screen layers through an SdlPainter.
class SdlRenderer : public Renderer {
  public:
    // Opens the window (starting SDL video if needed). nullptr, with the reason in *error and
    // the log, when no window or renderer can be had. A missing font is not fatal: see
    // HasText().
    static std::unique_ptr<SdlRenderer> Create(const SdlRendererOptions& options = {},
                                               std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(World& world) override;
    bool SaveScreenshot(const std::filesystem::path& path) override;
    bool HasVsync() const override { return vsync_; }

    bool HasText() const;
    const std::string& TextError() const;  // why there is no text, naming the font path

    bool IsSoftware() const { return software_; }
    std::string BackendName() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // A point of the window (screen points, as mouse and finger events give) on the reference
    // canvas; outside [0,1280)x[0,720) over the letterbox bars.
    Vec2 WindowToCanvas(float windowX, float windowY) const;
    Vec2 WindowSize() const;
    SDL_Window* Window() const { return window_; }
    // The window's icon in task bars (SDL copies the pixels); an empty image keeps the one set.
    void SetIcon(const Image& icon);

    // What the last frame drew, for tests and benchmarks.
    struct Stats {
        int sprites = 0, particles = 0, debugShapes = 0, layers = 0;
        int commands = 0, textures = 0, textLines = 0;
        std::size_t texturePixels = 0;  // held by the picture textures
    };
    const Stats& LastFrame() const { return stats_; }
    long long TextureUploads() const;
    long long TextRenders() const;  // text lines rendered into textures so far

    // The pixel diameters particle textures are made at; a particle uses the nearest.
    static int ParticleBucket(float diameterPx);

  private:
    SdlRenderer() = default;
    void DrawWorld(RenderSystem& system);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawParticles(const ParticleSystem& emitter, const Camera& camera);
    void DrawDebug(RenderSystem& system);
    void DrawScreen(World& world, RenderSystem& system);
    SDL_Texture* SoftDisc(int diameter);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool software_ = false;
    bool fullscreen_ = false;
    SDL_Rect windowed_{0, 0, 1280, 720};  // where the window was before fullscreen
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlPainter> painter_;
    SdlDrawList list_;
    SDL_Texture* white_ = nullptr;  // fills on a GL renderer, see SdlDrawList::FillWith
    Color lastBackground_{0, 0, 0, 255};
    long long frame_ = 0;
    Stats stats_;
    std::vector<RenderSystem::WorldItem> items_;
    std::vector<ParticleSystem::View> views_;
    std::vector<SDL_FPoint> points_;
    // Soft round particle textures per bucket; painted straight into textures, kept no longer
    // than they are drawn.
    struct Disc {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
    };
    std::vector<Disc> discs_;
};

}  // namespace ember
