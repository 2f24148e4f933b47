#include "engine/render/SdlRenderer.hpp"

#include <fcntl.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/World.hpp"
#include "engine/render/FontFinder.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/SdlPainter.hpp"
#include "engine/render/SdlTextCache.hpp"
#include "engine/render/SdlTextureCache.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace ember {

namespace {

// Collects what SDL_image writes, so that the file itself is written (and checked) in one go.
SDL_RWops* MemoryWriter(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? Sint64(bytes.size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t n) -> size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size * n);
        return n;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Every write and the close are checked. A regular file is written beside its place and renamed
// over it, so a full disk leaves no cut-off file; anything else (a device, a pipe) is written
// in place.
bool WriteFileChecked(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const bool ok = fd >= 0 && WriteAll(fd, bytes);
        error = std::strerror(errno);
        const bool closed = fd >= 0 && ::close(fd) == 0;
        if (ok && !closed) error = std::strerror(errno);
        return ok && closed;
    }
    const std::filesystem::path partial =
        path.string() + ".partial-" + std::to_string(static_cast<long>(::getpid()));
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && std::rename(partial.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) ::unlink(partial.c_str());
    return ok;
}

constexpr int kCanvasW = static_cast<int>(Camera::kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(Camera::kCanvasHeight);
constexpr long long kTextureIdleFrames = 180;   // pictures not shown for 3 s are let go
constexpr long long kResampledIdleFrames = 12;  // zoomed poses after a fifth of a second
constexpr long long kTextIdleFrames = 30;       // a readout's old values, after half a second
constexpr long long kDiscIdleFrames = 60;       // particle sizes no burst has shown for 1 s

// Particle diameters in pixels, about 12% apart: drawn at the nearest, unscaled. A particle
// larger than the largest is drawn stretched from it: soft discs scale well, and textures for
// the few big ones (a zoomed burst) would hold megabytes each.
constexpr auto kBuckets = [] {
    std::array<int, 38> sizes{};  // 1 to 233
    int d = 1;
    for (int& s : sizes) {
        s = d;
        d = std::max(d + 1, (d * 112 + 50) / 100);
    }
    return sizes;
}();

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

bool OffCanvas(const SDL_Rect& r) {
    return r.x >= kCanvasW || r.y >= kCanvasH || r.x + r.w <= 0 || r.y + r.h <= 0;
}

// The part of a tw x th texture that lands on the canvas when it is drawn scaled to dst, and
// where: the software renderer scales a copy that crosses the canvas's edge through a scratch
// surface the size of the whole copy.
struct Part {
    SDL_Rect src, shown;
};
Part VisiblePart(const SDL_Rect& dst, int tw, int th, bool flipX, bool flipY) {
    const SDL_Rect canvas{0, 0, kCanvasW, kCanvasH};
    SDL_Rect shown = dst;
    SDL_IntersectRect(&dst, &canvas, &shown);
    const double kx = static_cast<double>(tw) / dst.w, ky = static_cast<double>(th) / dst.h;
    int x0 = static_cast<int>(std::lround((shown.x - dst.x) * kx));
    int x1 = static_cast<int>(std::lround((shown.x + shown.w - dst.x) * kx));
    int y0 = static_cast<int>(std::lround((shown.y - dst.y) * ky));
    int y1 = static_cast<int>(std::lround((shown.y + shown.h - dst.y) * ky));
    if (flipX) std::tie(x0, x1) = std::pair{tw - x1, tw - x0};
    if (flipY) std::tie(y0, y1) = std::pair{th - y1, th - y0};
    return {{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)}, shown};
}

std::uint32_t PickTextureFormat(const SDL_RendererInfo& info) {
    for (std::uint32_t i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) return SDL_PIXELFORMAT_ARGB8888;
    for (std::uint32_t i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return SDL_PIXELFORMAT_RGBA32;
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

int SdlRenderer::ParticleBucket(float diameterPx) {
    const auto it = std::lower_bound(kBuckets.begin(), kBuckets.end(), diameterPx);
    if (it == kBuckets.begin()) return kBuckets.front();
    if (it == kBuckets.end()) return kBuckets.back();
    return (*it - diameterPx) < (diameterPx - *(it - 1)) ? *it : *(it - 1);
}

// --- Setup ---------------------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererOptions& options,
                                                 std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlRenderer> {
        spdlog::error("{}", why);
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video could not start: ") + SDL_GetError());
    r->videoStarted_ = true;
#ifdef __GLIBC__
    // Textures and pictures of a window come and go in megabytes. glibc would raise its mmap
    // threshold past the first big block freed and serve later ones from the heap, where freed
    // blocks stay in the process; a fixed threshold hands every big block back when it goes.
    // The workers that make sounds share the main arena rather than each keep one of its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif

    r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) return fail(std::string("the window could not be opened: ") + SDL_GetError());
    if (options.icon) r->SetIcon(*options.icon);

    if (!options.software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
        if (!r->renderer_)
            spdlog::info("no accelerated renderer ({}); drawing in software", SDL_GetError());
    }
    if (!r->renderer_) {
        // Software frames go straight to the window's own framebuffer; SDL would otherwise put
        // them through a GL texture where GL exists (10 ms a frame on a software GL).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) return fail(std::string("no renderer for the window: ") + SDL_GetError());

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer_, &info);
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer claims vsync but never waits, nor do the headless video drivers.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !r->software_ &&
                driver != "dummy" && driver != "offscreen";
    SDL_RenderSetLogicalSize(r->renderer_, kCanvasW, kCanvasH);  // letterboxes, maps input
    SDL_StopTextInput();  // no on-screen keyboard or IME composing over the game

    // The software renderer copies a solid texture in the window's own format row by row, with
    // no per-pixel conversion: three times faster for a backdrop.
    std::uint32_t solidFormat = 0;
    if (r->software_) {
        const std::uint32_t windowFormat = SDL_GetWindowPixelFormat(r->window_);
        if (SDL_BYTESPERPIXEL(windowFormat) == 4 && !SDL_ISPIXELFORMAT_ALPHA(windowFormat))
            solidFormat = windowFormat;
    }
    r->textures_ = std::make_unique<SdlTextureCache>(r->renderer_, PickTextureFormat(info),
                                                     solidFormat, r->software_);
    r->text_ = std::make_unique<SdlTextCache>(
        r->renderer_, options.fontPath.empty() ? FindFont() : options.fontPath,
        options.textCacheSize);
    r->painter_ = std::make_unique<SdlPainter>(r->list_, *r->textures_, *r->text_);
    if (!r->software_) {
        // The software renderer fills faster than it copies; GL links a program per kind of draw.
        r->white_ = SDL_CreateTexture(r->renderer_, PickTextureFormat(info),
                                      SDL_TEXTUREACCESS_STATIC, 1, 1);
        const std::uint32_t white = 0xffffffff;
        if (r->white_ && SDL_UpdateTexture(r->white_, nullptr, &white, 4) == 0)
            r->list_.FillWith(r->white_);
    }
    spdlog::info("window {}x{} on the {} renderer{}", options.width, options.height, info.name,
                 r->vsync_ ? " with vsync" : "");
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (Disc& disc : discs_)
        if (disc.texture) SDL_DestroyTexture(disc.texture);
    painter_.reset();
    if (white_) SDL_DestroyTexture(white_);
    text_.reset();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRenderer::HasText() const {
    return text_->HasFont();
}
const std::string& SdlRenderer::TextError() const {
    return text_->Error();
}
long long SdlRenderer::TextureUploads() const {
    return textures_->Uploads();
}
long long SdlRenderer::TextRenders() const {
    return text_->Renders();
}

std::string SdlRenderer::BackendName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "unknown";
}

bool SdlRenderer::IsFullscreen() const {
#ifdef __EMSCRIPTEN__
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;  // Esc leaves it too
#else
    return fullscreen_;
#endif
}

// Fullscreen is a borderless window over the whole display rather than a mode the window
// manager grants: the window really takes the display's size (also with no window manager, or
// one that ignores the request), so the letterboxed canvas is drawn whole, and leaving it puts
// the window back where and as big as it was.
void SdlRenderer::SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
#ifdef __EMSCRIPTEN__
    // The page asks the browser for it: there is no display to cover.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
        return;
    }
#else
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect display{};
        const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayBounds(index, &display) != 0) {
            spdlog::warn("fullscreen could not be entered: {}", SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
#endif
    fullscreen_ = on;
    SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);  // the viewport of the new size
}

void SdlRenderer::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

void SdlRenderer::SetIcon(const Image& icon) {
    if (icon.Width() <= 0 || icon.Height() <= 0) return;
    // SDL copies the pixels, so the surface may wrap the image's own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(icon.Pixels().data()), icon.Width(), icon.Height(), 32, icon.Width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Vec2 SdlRenderer::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlRenderer::WindowToCanvas(float windowX, float windowY) const {
    // SDL maps whole window points only; the mapping is affine, so two samples give it exactly
    // for fractional points (finger positions) too.
    constexpr int kSpan = 1000;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderWindowToLogical(renderer_, 0, 0, &x0, &y0);
    SDL_RenderWindowToLogical(renderer_, kSpan, kSpan, &x1, &y1);
    return {x0 + windowX * (x1 - x0) / kSpan, y0 + windowY * (y1 - y0) / kSpan};
}

// --- A frame -------------------------------------------------------------------------------

void SdlRenderer::Render(World& world) {
    ++frame_;
    if (frame_ % 12 == 0) {
        textures_->Sweep(frame_, kTextureIdleFrames, kResampledIdleFrames);
        text_->Sweep(frame_, kTextIdleFrames);
        for (Disc& disc : discs_)
            if (disc.texture && frame_ - disc.lastUsed > kDiscIdleFrames) {
                SDL_DestroyTexture(disc.texture);
                disc.texture = nullptr;
            }
    }
    list_.Clear();
    stats_ = {};
    if (auto* system = world.GetSystem<RenderSystem>()) {
        lastBackground_ = system->camera.background;
        DrawWorld(*system);
        DrawDebug(*system);
        DrawScreen(world, *system);
    }
    list_.Execute(renderer_, lastBackground_);
    SDL_RenderPresent(renderer_);
    if (frame_ == 1) {  // start-up is measured up to here (scripts/bench)
        using namespace std::chrono;
        spdlog::debug("first frame presented at {}",
                      duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    }
    stats_.commands = static_cast<int>(list_.Size());
    stats_.textures = textures_->TextureCount();
    stats_.texturePixels = textures_->TexturePixels();
    stats_.textLines = static_cast<int>(text_->LineCount());
}

void SdlRenderer::DrawWorld(RenderSystem& system) {
    system.CollectWorldItems(items_);
    for (const RenderSystem::WorldItem& item : items_) {
        if (item.sprite)
            DrawSprite(*item.sprite, system.camera);
        else
            DrawParticles(*item.particles, system.camera);
    }
}

void SdlRenderer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera) {
    const auto quad = sprite.ScreenQuad(camera);
    if (!quad) return;
    const int w = Round(quad->rect.w), h = Round(quad->rect.h);
    if (w <= 0 || h <= 0) return;
    const SDL_Rect dst{Round(quad->rect.x), Round(quad->rect.y), w, h};
    if (quad->angle == 0 && OffCanvas(dst)) return;
    bool opaque = false, mirrored = quad->flipX && quad->angle == 0;
    // The rows on screen, for a picture much taller than the canvas to keep those only.
    std::optional<SdlTextureCache::Band> rows;
    const SDL_Rect canvas{0, 0, kCanvasW, kCanvasH};
    if (SDL_Rect on; quad->angle == 0 && !quad->flipY && SDL_IntersectRect(&dst, &canvas, &on))
        rows = SdlTextureCache::Band{on.y - dst.y, on.h};
    SdlTextureCache::Held held;
    SDL_Texture* texture = textures_->Get(*quad->image, w, h, &quad->image, frame_, &opaque,
                                          &mirrored, rows ? &*rows : nullptr, &held);
    if (!texture) return;
    const bool flipX = quad->flipX != mirrored;  // the texture may be mirrored already
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (quad->flipY) flip |= SDL_FLIP_VERTICAL;
    // Solid pictures (backdrops) are copied over what is below: blending them costs a read and
    // a multiply per pixel for nothing. A rotated copy leaves corners to blend.
    const bool solid = opaque && quad->tint.a == 255 && quad->angle == 0;
    const SDL_BlendMode blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_Point pivot{Round(quad->pivot.x), Round(quad->pivot.y)};
    const auto mirror = static_cast<SDL_RendererFlip>(flip);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Where the texture lands: all of dst, or the band of its rows the texture holds.
    SDL_Rect covered = dst;
    if (held.height > 0 && held.rows != held.height) {
        const double k = static_cast<double>(h) / held.height;
        covered.y = dst.y + static_cast<int>(std::lround(held.top * k));
        covered.h = dst.y + static_cast<int>(std::lround((held.top + held.rows) * k)) - covered.y;
    }
    std::optional<Part> part;
    // Drawn scaled (a size that has not held yet) or from a band: only the part on the canvas
    // is copied.
    if (quad->angle == 0 && (tw != w || th != h || covered.h != h))
        part = VisiblePart(covered, tw, th, flipX, quad->flipY);
    auto copy = [&](Color tint, SDL_BlendMode mode) {
        if (part)
            list_.CopyPart(texture, part->src, part->shown, tint, mode, mirror);
        else
            list_.CopyEx(texture, dst, tint, mode, mirror, quad->angle, pivot);
    };
    copy(quad->tint, blend);
    if (sprite.glow > 0)
        copy({quad->tint.r, quad->tint.g, quad->tint.b, sprite.glow}, SDL_BLENDMODE_ADD);
    ++stats_.sprites;
}

SDL_Texture* SdlRenderer::SoftDisc(int diameter) {
    diameter = std::min(diameter, kBuckets.back());
    const auto index = static_cast<std::size_t>(
        std::lower_bound(kBuckets.begin(), kBuckets.end(), diameter) - kBuckets.begin());
    if (discs_.size() < kBuckets.size()) discs_.resize(kBuckets.size());
    Disc& disc = discs_[index];
    disc.lastUsed = frame_;
    if (!disc.texture) {
        Image image(diameter, diameter);
        const float r = diameter * 0.5f;
        if (diameter <= 4) {
            image.FillCircle(r, r, r, {255, 255, 255, 255});
        } else {
            // A solid core fading smoothly to nothing at the rim.
            for (int y = 0; y < diameter; ++y)
                for (int x = 0; x < diameter; ++x) {
                    const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
                    const float t =
                        std::clamp((std::sqrt(dx * dx + dy * dy) - 0.35f) / 0.65f, 0.0f, 1.0f);
                    const float a = 1 - t * t * (3 - 2 * t);
                    image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
                }
        }
        // The surface wraps the image's pixels; SDL copies them into the texture.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(image.Pixels().data()), diameter,
                                               diameter, 32, diameter * 4, SDL_PIXELFORMAT_RGBA32);
        disc.texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (disc.texture) SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_BLEND);
    }
    return disc.texture;
}

void SdlRenderer::DrawParticles(const ParticleSystem& emitter, const Camera& camera) {
    views_.clear();
    emitter.CollectViews(views_);
    const float ppu = camera.PixelsPerUnit();
    const SDL_BlendMode blend = emitter.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    for (const ParticleSystem::View& v : views_) {
        const float d = v.size * ppu;
        if (v.color.a == 0 || d < 0.5f) continue;
        const int diameter = d > kBuckets.back() ? Round(d) : ParticleBucket(d);
        const Vec2 c = camera.WorldToScreen(v.position);
        const SDL_Rect dst{Round(c.x - diameter * 0.5f), Round(c.y - diameter * 0.5f), diameter,
                           diameter};
        if (OffCanvas(dst)) continue;
        SDL_Texture* t = SoftDisc(diameter);
        if (!t) continue;
        if (diameter > kBuckets.back()) {
            const Part part = VisiblePart(dst, kBuckets.back(), kBuckets.back(), false, false);
            list_.CopyPart(t, part.src, part.shown, v.color, blend, SDL_FLIP_NONE);
        } else {
            list_.Copy(t, dst, v.color, blend);
        }
        ++stats_.particles;
    }
}

void SdlRenderer::DrawDebug(RenderSystem& system) {
    const Camera& camera = system.camera;
    for (const RenderSystem::DebugCircle& circle : system.DebugCircles()) {
        const Vec2 c = camera.WorldToScreen(circle.centre);
        const float r = circle.radius * camera.PixelsPerUnit();
        const int segments = std::clamp(static_cast<int>(r / 2), 12, 64);
        points_.clear();
        for (int i = 0; i <= segments; ++i) {
            const float a = 6.2831853f * i / segments;
            points_.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
        }
        list_.Lines(points_, circle.color);
        ++stats_.debugShapes;
    }
}

void SdlRenderer::DrawScreen(World& world, RenderSystem& system) {
    painter_->BeginFrame(frame_);
    for (ScreenLayer* layer : system.ScreenLayersInOrder()) {
        if (!system.HasScreenLayer(layer)) continue;  // removed by a layer drawn before it
        layer->DrawScreen(world, *painter_);
        ++stats_.layers;
    }
    painter_->EndFrame();
}

// --- Screenshot ----------------------------------------------------------------------------

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path) {
    if (frame_ == 0) {
        spdlog::warn("screenshot {} not saved: nothing has been drawn yet", path.string());
        return false;
    }
    // Draw the last frame again rather than trust the back buffer after presenting.
    list_.Execute(renderer_, lastBackground_);

    SDL_Rect viewport{};
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int w = Round(viewport.w * sx), h = Round(viewport.h * sy);
    if (w <= 0 || h <= 0) return false;
    // SDL reads the viewport in output pixels and may round it a pixel wider: leave room.
    const int pitch = (w + 4) * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * (h + 4));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) !=
        0) {
        spdlog::error("screenshot {} not saved: {}", path.string(), SDL_GetError());
        return false;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * pitch + x * 4 + 3] = 255;

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> png;
    SDL_RWops* out = surface ? MemoryWriter(png) : nullptr;
    std::string error = "no surface";
    const bool encoded = surface && PngWriter::Write(surface, out, &error);
    if (surface) SDL_FreeSurface(surface);
    if (!encoded) {
        spdlog::error("screenshot {} not saved: {}", path.string(), error);
        return false;
    }
    if (!WriteFileChecked(path, png, error)) {
        spdlog::error("screenshot {} not saved: {}", path.string(), error);
        return false;
    }
    return true;
}

}  // namespace ember
