#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/store/Store.hpp"

namespace ember {

// Keeps a slower copy of the store's file up to date, such as the browser's persistent storage,
// which only sees the file when asked to copy it. Writes are saved at the end of the frame they
// were made in (a destructor may never run there), and a copy is asked for within `delay`
// seconds of a save, or at once on Flush.
class StoreSync {
  public:
    using Copy = std::function<void()>;
    StoreSync(Store& store, Copy copy, double delaySeconds = 0.5);

    // Once a frame, with the real time in seconds.
    void AfterFrame(double now);
    // The page is going away or hiding: save and copy now.
    void Flush();
    bool CopyPending() const { return store_.SaveCount() != copiedSaves_; }

  private:
    bool SavePending(double now);

    Store& store_;
    Copy copy_;
    double delay_;
    std::uint64_t copiedSaves_;
    std::optional<double> copyDueAt_;
    double retrySaveAt_ = 0;  // a failed save is retried after a pause, not every frame
};

}  // namespace ember
