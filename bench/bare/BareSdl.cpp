// The yardstick for the game's start, memory and drawing: a plain SDL program that opens the
// game's window and draws the picture of a fight frame, with no engine at all.
//
//   ember-bare-sdl [--software] [--frames N]   window, N frames (default 1)
//   ember-bare-sdl --headless                  SDL started and stopped, no window
//
// Prints "first frame presented at <microseconds since the epoch>" after the first present,
// which scripts/bench subtracts from the moment it started the process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "bare/BarePicture.hpp"

namespace {

long long MicrosSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool software = false, headless = false;
    long long frames = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) {
            software = true;
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoll(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--software] [--frames N] | --headless\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(0) != 0) return 1;
    if (headless) {
        SDL_Quit();
        return 0;
    }
    int code = 0;
    {
        bare::BareWindow window;
        if (!window.Open(software)) {
            std::fprintf(stderr, "no window: %s\n", SDL_GetError());
            code = 1;
        } else {
            bare::BarePicture picture(window.renderer);
            for (long long f = 0; f < frames && picture.Ok(); ++f) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                }
                picture.Draw(f);
                SDL_RenderPresent(window.renderer);
                if (f == 0) {
                    std::printf("first frame presented at %lld\n", MicrosSinceEpoch());
                    std::fflush(stdout);
                }
            }
            if (!picture.Ok()) code = 1;
        }
    }
    SDL_Quit();
    return code;
}
