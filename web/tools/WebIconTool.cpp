// Writes the web page's home-screen icons: web-icon DIR -> DIR/icon-192.png, DIR/icon-512.png.
#include <SDL.h>

#include <iostream>
#include <string>

#include "content/art/AppIconPainter.hpp"
#include "content/art/ContactSheet.hpp"

// Returns 2 for wrong usage, 1 when an icon cannot be written and 0 when both are. It stops at the
// first failure, so icon-192.png may already be there when icon-512.png fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ember-web-icon DIR\n";
        return 2;
    }
    for (int size : {192, 512}) {
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!content::WritePng(content::PaintAppIcon(size), path)) {
            std::cerr << "cannot write " << path << ": " << SDL_GetError() << "\n";
            return 1;
        }
    }
    return 0;
}
