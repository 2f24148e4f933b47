/*
 * Each frame saves pending writes, then runs the copy callback once a delay has passed. Flush
 * skips both the delay and the retry pause. Commit counts show whether a copy is due.
 */
#include "engine/store/StoreSync.hpp"

#include <utility>

namespace ember {

namespace {
constexpr double kSaveRetrySeconds = 2.0;
}

StoreSync::StoreSync(Store& store, Copy copy, double delaySeconds)
    : store_(store),
      copy_(std::move(copy)),
      delay_(delaySeconds),
      copiedSaves_(store.SaveCount()) {}

bool StoreSync::SavePending(double now) {
    if (!store_.HasUnsavedWrites() || now < retrySaveAt_) return true;
    if (store_.Save()) return true;
    retrySaveAt_ = now + kSaveRetrySeconds;
    return false;
}

void StoreSync::AfterFrame(double now) {
    SavePending(now);
    if (!CopyPending()) return;
    // Later saves don't move this deadline, so steady writing can't postpone the copy.
    if (!copyDueAt_) copyDueAt_ = now + delay_;
    if (now < *copyDueAt_) return;
    // Recorded before the callback, so a save made inside it still counts as uncopied.
    copiedSaves_ = store_.SaveCount();
    copyDueAt_.reset();
    copy_();
}

void StoreSync::Flush() {
    if (store_.HasUnsavedWrites()) store_.Save();
    if (!CopyPending()) return;
    copiedSaves_ = store_.SaveCount();
    copyDueAt_.reset();
    copy_();
}

}  // namespace ember
