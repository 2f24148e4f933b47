#pragma once

#include "engine/core/World.hpp"

namespace ember::app {

// The game's half of the browser page (web/shell.html, web/pre.js). Saves reach the browser's
// persistent storage shortly after each write and whenever the page hides; a hidden page stops
// the frame loop and, when it shows again, nothing stays held.
class WebPage {
  public:
    // Before the renderer is created, once SDL's video is up: the canvas context the game needs.
    static void PrepareCanvas();
    // Before the first frame: the world the page's helpers read (frames, scene, buttons); it
    // outlives the page.
    static void Attach(World& world);
    // Once the store is open: saves start to reach the browser's storage.
    static void Start(World& world);
    // After each frame.
    static void AfterFrame();
    // False while the second part of the code, all but what the loading scene runs, is still
    // on its way (web/pre.js); the store, the sound and the fighters start once it is in.
    static bool CodeReady();
};

}  // namespace ember::app
