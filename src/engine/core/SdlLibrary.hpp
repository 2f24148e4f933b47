#pragma once

namespace ember {

// SDL itself, opened on the first call into it: a run that never opens a window, a sound device
// or a controller (a headless fight, a batch of fights) never loads it nor the fifty libraries
// it depends on. Where SDL is linked in (the browser build) nothing is opened.
class SdlLibrary {
  public:
    // The SDL function `name`. Without SDL the program ends with a message, as it would have
    // at start had SDL been linked.
    static void* Function(const char* name);
};

}  // namespace ember
