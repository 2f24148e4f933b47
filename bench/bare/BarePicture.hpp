#pragma once

#include <vector>

#include <SDL.h>

namespace bare {

// The picture of a fight frame drawn with nothing but SDL: a clear, one full-canvas fill, a
// 1280x720 and a 1280x146 layer and 67 textured 72x72 quads at native size, all blended, on a
// 1280x720 logical canvas. The bare program and the benchmarks draw it as the yardstick for
// the game's own frame.
class BarePicture {
  public:
    explicit BarePicture(SDL_Renderer* renderer);
    ~BarePicture();
    BarePicture(const BarePicture&) = delete;
    BarePicture& operator=(const BarePicture&) = delete;

    bool Ok() const { return sky_ && ground_ && quad_; }
    // Draws one frame into the back buffer (no present).
    void Draw(long long frame);

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* sky_ = nullptr;
    SDL_Texture* ground_ = nullptr;
    SDL_Texture* quad_ = nullptr;
};

// Opens the window the game opens (same size, flags and logical canvas) with an accelerated
// renderer, or the software one drawing straight into the window's framebuffer.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool Open(bool software);
    ~BareWindow();
};

}  // namespace bare
