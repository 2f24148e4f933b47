// The smallest SDL program on the game's page: a window, a renderer and a cleared frame each
// browser frame. Its first frame is the yardstick for the game's start-up.
#include <SDL.h>
#include <emscripten.h>

extern "C" void ember_lean_webgl();            // web/library.js
extern "C" void ember_mark(const char* what);  // web/library.js

namespace {

struct Bare {
    SDL_Window* window;
    SDL_Renderer* renderer;
    int frames = 0;
};

void Frame(void* arg) {
    auto* bare = static_cast<Bare*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(bare->renderer, 26, 13, 10, 255);
    SDL_RenderClear(bare->renderer);
    SDL_RenderPresent(bare->renderer);
    if (bare->frames++ == 0)
        EM_ASM({
            if (Module.emberFirstFrame) Module.emberFirstFrame();
        });
}

}  // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    auto* bare = new Bare{};
    bare->window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                    720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The game's own context settings (app/WebPage.cpp), so both pages ask the same of WebGL.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    ember_lean_webgl();
    bare->renderer = SDL_CreateRenderer(bare->window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RenderSetLogicalSize(bare->renderer, 1280, 720);
    ember_mark("window");
    emscripten_set_main_loop_arg(Frame, bare, 0, 0);
    return 0;
}
