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
    // After the first scene is loaded; the world outlives the page.
    static void Start(World& world);
    // After each frame.
    static void AfterFrame();
};

}  // namespace ember::app
