// Build step: paints the game icon with the game's own art code and writes it as a PNG.
//   ember-icon OUT.png
#include <iostream>

#include "content/art/ContactSheet.hpp"
#include "content/art/GameIconPainter.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ember-icon OUT.png\n";
        return 2;
    }
    if (!content::WritePng(*content::PaintGameIcon(), argv[1])) {
        std::cerr << "ember-icon: could not write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
