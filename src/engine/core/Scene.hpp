#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ember {

class World;

// Builds the objects of a scene into a world.
using SceneBuilder = std::function<void(World&)>;

// Progress of an asynchronous scene load. The scene is replaced at the end of the frame in
// which the load completes; isDone is true from then on.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }

  private:
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft_ = 0;
    int framesTotal_ = 1;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace ember
