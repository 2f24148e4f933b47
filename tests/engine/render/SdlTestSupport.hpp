#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Image.hpp"
#include "engine/render/Painter.hpp"

namespace ember::test {

// Picks SDL's video driver for one test whatever the environment says, and restores it after.
class ScopedVideoDriver {
  public:
    explicit ScopedVideoDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
    }
    ~ScopedVideoDriver() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
    ScopedVideoDriver(const ScopedVideoDriver&) = delete;
    ScopedVideoDriver& operator=(const ScopedVideoDriver&) = delete;
};

// A screen layer whose drawing is a lambda.
struct LambdaLayer : ScreenLayer {
    std::function<void(Painter&)> draw;
    int order = 0;
    void DrawScreen(World&, Painter& painter) override {
        if (draw) draw(painter);
    }
    int ScreenOrder() const override { return order; }
};

// A fresh file name under the temp directory; tests run in parallel processes.
inline std::filesystem::path TempPng(const std::string& stem) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".png");
}

// Loads a PNG back into an Image; empty when it cannot be read.
inline Image LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            image.Set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace ember::test
