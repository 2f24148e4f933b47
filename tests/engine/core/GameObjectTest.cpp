#include <gtest/gtest.h>

#include <utility>

#include "engine/core/World.hpp"

using namespace ember;

namespace {

struct Marked : Component {
    virtual int Mark() const = 0;
};
template <int N>
struct Tagged : Marked {
    int Mark() const override { return N; }
};
template <int N>
struct Plain : Component {};

// Puts a Tagged<N> and a Plain<N> on an object of their own, for each N.
template <int... N>
void AddAll(World& w, std::vector<GameObject*>& out, std::integer_sequence<int, N...>) {
    ((out.push_back(&w.CreateObject("o")), out.back()->AddComponent<Plain<N>>(),
      out.back()->AddComponent<Tagged<N>>()),
     ...);
}

}  // namespace

// Far more component types than the lookup remembers per thread, so answers for different
// types keep meeting in one place: each lookup still finds the right component, by base class
// and by its own type, and an unrelated type finds none.
TEST(ComponentLookup, ManyTypesAskedInTurnsAllGetTheirOwnAnswer) {
    World w;
    std::vector<GameObject*> objects;
    AddAll(w, objects, std::make_integer_sequence<int, 80>{});
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
            GameObject& o = *objects[i];
            const Component* tagged = o.Components()[1].get();
            EXPECT_EQ(static_cast<const Component*>(o.GetComponent<Marked>()), tagged) << i;
            EXPECT_EQ(o.GetComponent<Marked>() == tagged ? o.GetComponent<Marked>()->Mark() : -1,
                      i);
            EXPECT_EQ(o.GetComponent<Plain<0>>() != nullptr, i == 0) << i;
            EXPECT_EQ(o.GetComponent<Tagged<7>>() != nullptr, i == 7) << i;
        }
}
