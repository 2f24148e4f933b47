#pragma once

#include <memory>

#include "engine/core/World.hpp"
#include "engine/store/Store.hpp"

namespace ember {

// Makes the program's persistent store reachable from components:
//   world().GetSystem<StoreService>()->store()
//
// While it lives, a process ending through exit() (a library's fatal handler, such as Xlib's
// when the display goes away) still saves the store's pending writes on the way out.
class StoreService : public WorldSystem {
  public:
    explicit StoreService(std::unique_ptr<Store> store);
    ~StoreService() override;
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    Store& store() { return *store_; }

  private:
    static void SaveOnExit();
    std::unique_ptr<Store> store_;
};

}  // namespace ember
