/*
 * Draws a fixed stack of textures with plain SDL calls and opens the window to show them in. The
 * textures are generated and uploaded once in the constructor, so Draw only fills and copies. One
 * that cannot be created stays null, which Ok() reports. The picture borrows its renderer and must
 * be destroyed before it, because SDL frees a renderer's textures along with it.
 */
#include "bare/BarePicture.hpp"

#include <cstdint>

namespace bare {

namespace {

constexpr int kCanvasW = 1280, kCanvasH = 720;
constexpr int kQuads = 67, kQuadPx = 72;

// Fills an ARGB texture from a pixel function, as a program uploading decoded art would.
template <class F>
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, F pixel) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
    // The pitch is in bytes: four for each ARGB pixel of a row.
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Packs without masking, so each channel must lie in 0..255 or it spills into its neighbour; the
// quad's green peaks at 180 + 71 = 251.
std::uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

}  // namespace

BarePicture::BarePicture(SDL_Renderer* renderer) : renderer_(renderer) {
    sky_ = MakeTexture(renderer, kCanvasW, kCanvasH,
                       [](int x, int y) { return Argb(255, 40 + y / 6, 60 + x / 12, 160); });
    ground_ = MakeTexture(renderer, kCanvasW, 146, [](int x, int y) {
        return Argb(255, 90 + (x / 16 % 2) * 20, 70 + y / 4, 40);
    });
    quad_ = MakeTexture(renderer, kQuadPx, kQuadPx, [](int x, int y) {
        const int dx = x - kQuadPx / 2, dy = y - kQuadPx / 2;
        // A disc of radius 36 about the centre; the corners are fully transparent, yet the whole
        // 72x72 square is still copied.
        const bool inside = dx * dx + dy * dy < (kQuadPx / 2) * (kQuadPx / 2);
        return inside ? Argb(220, 250, 180 + x, 60 + y) : Argb(0, 0, 0, 0);
    });
}

BarePicture::~BarePicture() {
    for (SDL_Texture* t : {sky_, ground_, quad_})
        if (t) SDL_DestroyTexture(t);
}

void BarePicture::Draw(long long frame) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, 20, 24, 40, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_Rect sky{0, 0, kCanvasW, kCanvasH};
    SDL_RenderCopy(renderer_, sky_, nullptr, &sky);
    SDL_Rect ground{0, kCanvasH - 146, kCanvasW, 146};
    SDL_RenderCopy(renderer_, ground_, nullptr, &ground);
    // Spread over the canvas like fighters, shots, particles and HUD pieces, moving a little.
    for (int i = 0; i < kQuads; ++i) {
        // The modulo keeps quads whole on the canvas: x is at most 1207, and 1207 + 72 = 1279.
        // Quad 20 at frame 45 lands at (1940 + 5) % 1208 = 737, with y 1060 % 648 = 412. The drift
        // starts over every 40 frames.
        const int x = (i * 97 + static_cast<int>(frame % 40)) % (kCanvasW - kQuadPx);
        const int y = (i * 53) % (kCanvasH - kQuadPx);
        SDL_Rect dst{x, y, kQuadPx, kQuadPx};
        SDL_RenderCopy(renderer_, quad_, nullptr, &dst);
    }
}

bool BareWindow::Open(bool software) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("Ember Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kCanvasW, kCanvasH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    if (!software)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached both when software was asked for and when no accelerated renderer could be created.
    if (!renderer) {
        // Asks SDL for a window surface without 3D acceleration behind it. Default priority lets a
        // value from the environment win.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return false;
    // SDL scales from these coordinates to the real output, so Draw needs no change for a resized
    // or high-DPI window.
    SDL_RenderSetLogicalSize(renderer, kCanvasW, kCanvasH);
    return true;
}

BareWindow::~BareWindow() {
    // The renderer goes before the window it draws to.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace bare
