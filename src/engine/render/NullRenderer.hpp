#pragma once

#include "engine/render/Renderer.hpp"

namespace ember {

// The headless backend: draws nothing. Particles still run (the render system simulates them),
// so a headless run behaves like a windowed one.
class NullRenderer : public Renderer {
  public:
    void Render(World& world) override;
    bool SaveScreenshot(const std::filesystem::path& path) override;
    long long FramesRendered() const { return frames_; }

  private:
    long long frames_ = 0;
};

}  // namespace ember
