#include "engine/store/StoreService.hpp"

#include <cstdlib>

namespace ember {

namespace {

// The service whose store the exit path saves; the newest one wins.
StoreService* gLiving = nullptr;

}  // namespace

StoreService::StoreService(std::unique_ptr<Store> store) : store_(std::move(store)) {
    static const bool registered = std::atexit(&StoreService::SaveOnExit) == 0;
    (void)registered;
    gLiving = this;
}

StoreService::~StoreService() {
    if (gLiving == this) gLiving = nullptr;
}

void StoreService::SaveOnExit() {
    if (gLiving && gLiving->store_ && gLiving->store_->HasUnsavedWrites()) gLiving->store_->Save();
}

}  // namespace ember
