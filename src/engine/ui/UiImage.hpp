#pragma once

#include <memory>

#include "engine/render/Image.hpp"
#include "engine/ui/UiElement.hpp"

namespace ember {

// A filled rectangle, or an image stretched over the rect and tinted by `color`. Panels are
// images whose children are widgets; a fully transparent colour without an image draws
// nothing but still blocks pointers while raycastTarget is set.
class UiImage : public UiElement {
  public:
    Color color{255, 255, 255, 255};
    std::shared_ptr<Image> image;
    float cornerRadius = 0;  // for the plain fill; images are drawn square
    // The image is stretched by the renderer with smooth filtering rather than resampled to
    // the rect's size: a soft picture may be painted a fraction of the size it is shown at.
    bool smooth = false;

    void Draw(Painter& painter, Rect screen) const override;
};

}  // namespace ember
