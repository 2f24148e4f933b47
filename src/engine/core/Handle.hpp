#pragma once

#include <cstdint>
#include <vector>

namespace ember {

class World;
class GameObject;

// One entry of the table handles look objects up in; the World owns the table and the objects.
struct ObjectSlot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
};
using ObjectSlots = std::vector<ObjectSlot>;

// A reference to an object that reads as empty once the object is destroyed. It stores an index
// and a generation, never a pointer to the object, so it cannot dangle; looking it up is two
// loads and a compare.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(const ObjectSlots* slots, std::uint32_t index, std::uint32_t generation)
        : slots_(slots), index_(index), generation_(generation) {}

    GameObject* Get() const {
        if (!slots_ || index_ >= slots_->size()) return nullptr;
        const ObjectSlot& slot = (*slots_)[index_];
        return slot.generation == generation_ ? slot.object : nullptr;
    }
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ObjectRef(); }

    std::uint32_t Index() const { return index_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.slots_ == b.slots_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

  private:
    const ObjectSlots* slots_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A reference to a component; empty once its object is destroyed. Components live exactly as
// long as their object, so the object's handle guards the pointer.
template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(ObjectRef owner, T* component) : owner_(owner), component_(component) {}

    T* Get() const { return owner_.Get() ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectRef Object() const { return owner_; }
    void Reset() { *this = ComponentRef(); }

  private:
    ObjectRef owner_;
    T* component_ = nullptr;
};

}  // namespace ember
