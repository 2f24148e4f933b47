#pragma once

#include <memory>

#include "engine/core/World.hpp"
#include "engine/store/Store.hpp"

namespace ember {

// Makes the program's persistent store reachable from components:
//   world().GetSystem<StoreService>()->store()
class StoreService : public WorldSystem {
  public:
    explicit StoreService(std::unique_ptr<Store> store) : store_(std::move(store)) {}
    Store& store() { return *store_; }

  private:
    std::unique_ptr<Store> store_;
};

}  // namespace ember
