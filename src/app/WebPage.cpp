#include "app/WebPage.hpp"

#include <emscripten.h>

#include <SDL.h>

#include <memory>

#include "engine/store/StoreService.hpp"
#include "engine/store/StoreSync.hpp"
#include "engine/ui/UiElement.hpp"

extern "C" void ember_lean_webgl();  // web/library.js

namespace ember::app {

namespace {

World* gWorld = nullptr;
std::unique_ptr<StoreSync> gSync;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace

void WebPage::PrepareCanvas() {
    // The 2D renderer never tests depth: no depth buffer to allocate and clear.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    ember_lean_webgl();
}

void WebPage::Attach(World& world) {
    gWorld = &world;
}

void WebPage::Start(World& world) {
    if (auto* service = world.GetSystem<StoreService>()) {
        gSync = std::make_unique<StoreSync>(service->store(), [] {
            // The page copies the in-memory files into the browser's storage.
            EM_ASM({
                if (Module.emberPersist) Module.emberPersist();
            });
        });
    }
}

void WebPage::AfterFrame() {
    static bool first = true;
    if (first) {
        first = false;
        EM_ASM({
            if (Module.emberFirstFrame) Module.emberFirstFrame();
        });
    }
    if (gSync) gSync->AfterFrame(NowSeconds());
}

bool WebPage::CodeReady() {
    return EM_ASM_INT({ return Module.emberCodeReady ? Module.emberCodeReady() : 1; }) != 0;
}

}  // namespace ember::app

extern "C" {

// Called by the page on visibilitychange and pagehide.
EMSCRIPTEN_KEEPALIVE void ember_page_hidden(int hidden) {
    using ember::app::gSync;
    if (hidden) {
        if (gSync) gSync->Flush();
        emscripten_pause_main_loop();
        return;
    }
    // Whatever was held when the page went away was let go there.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    emscripten_resume_main_loop();
}

// A saved value, for the page and its tests: 0 when the key is unknown.
EMSCRIPTEN_KEEPALIVE int ember_store_get(const char* key) {
    using ember::app::gWorld;
    if (!gWorld || !key) return 0;
    auto* service = gWorld->GetSystem<ember::StoreService>();
    return service ? service->store().GetInt(key) : 0;
}

// Frames run so far and the scene on screen, for the page's tests and measurements.
EMSCRIPTEN_KEEPALIVE double ember_frame_count() {
    using ember::app::gWorld;
    return gWorld ? static_cast<double>(gWorld->time().frameCount) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* ember_scene() {
    using ember::app::gWorld;
    return gWorld ? gWorld->CurrentScene().c_str() : "";
}

// The canvas rectangle (x, y, w, h in 1280x720 canvas units) of the active UI object of that
// name, for tests that tap it; null when there is none.
EMSCRIPTEN_KEEPALIVE const float* ember_ui_rect(const char* name) {
    using ember::app::gWorld;
    static float rect[4];
    if (!gWorld || !name) return nullptr;
    ember::GameObject* object = gWorld->Find(name);
    auto* element = object ? object->GetComponent<ember::UiElement>() : nullptr;
    if (!element) return nullptr;
    const ember::Rect r = element->ScreenRect();
    rect[0] = r.x, rect[1] = r.y, rect[2] = r.w, rect[3] = r.h;
    return rect;
}

}  // extern "C"
