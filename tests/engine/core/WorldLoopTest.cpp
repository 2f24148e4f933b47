/*
 * Pins down what World::Step does and in which order: waking, starting, fixed steps, updates,
 * system animation, late updates, then the removal of destroyed objects. Most tests attach
 * recorders that append "id:callback" lines to one journal owned by the test, advance the world by
 * chosen frame lengths, and compare the journal or count its entries. Frame length matters
 * throughout, because fixed steps are paid out of accumulated scaled time in 0.02 s units while
 * updates come once per frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

using namespace ember;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records every callback it receives into a shared journal.
struct Recorder : Component {
    // Log uses this without a null check, so it must be set before the first callback arrives.
    std::vector<std::string>* journal = nullptr;
    std::string id;
    void Log(const std::string& what) { journal->push_back(id + ":" + what); }
    void Awake() override { Log("Awake"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("Fixed"); }
    void Update() override { Log("Update"); }
    void OnDestroy() override { Log("Destroy"); }
};

// Relies on AddComponent leaving Awake for later, at a flush or a step: the journal and the id are
// filled in only after the component has been added.
Recorder& MakeRecorder(World& w, std::vector<std::string>& journal, const std::string& id) {
    auto& r = w.CreateObject(id).AddComponent<Recorder>();
    r.journal = &journal;
    r.id = id;
    return r;
}

// Finds its partner by tag in Start.
struct Finder : Component {
    std::string partnerTag;
    ObjectRef partner;
    void Start() override { partner = world().FindRefWithTag(partnerTag); }
};

struct Spawner : Component {
    Prefab* prefab = nullptr;
    ObjectRef a, b;
    void Update() override {
        // The first handle doubles as the "already done" flag, so the pair is made once however
        // many frames run.
        if (a) return;
        a = world().Instantiate(*prefab, {1, 0, 0});
        b = world().Instantiate(*prefab, {2, 0, 0});
    }
};

}  // namespace

TEST(WorldLoop, CallbacksRunInFrameOrder) {
    World w;
    std::vector<std::string> journal;
    MakeRecorder(w, journal, "a");
    w.FlushAwake();
    w.Step(0.02f);  // exactly one physics step
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[0], "a:Awake");
    EXPECT_EQ(journal[1], "a:Start");
    EXPECT_EQ(journal[2], "a:Fixed");
    EXPECT_EQ(journal[3], "a:Update");

    journal.clear();
    // The journal was cleared first, so what it holds after the next step belongs to the destroy
    // alone.
    ObjectRef ref = w.Objects().front()->Ref();
    w.Destroy(ref);
    EXPECT_TRUE(ref) << "destroy takes effect at the end of the frame";
    w.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, std::vector<std::string>{"a:Destroy"})
        << "an object marked for destroy gets no further callbacks";
}

namespace {

struct LateRecorder : Recorder {
    // The request for LateUpdate is made in the constructor, so it is in place before the
    // component takes part in a frame.
    LateRecorder() { receivesLateUpdate_ = true; }
    void LateUpdate() override { Log("Late"); }
};

// Writes into the same journal as the components, which makes the order between systems and
// components visible.
struct AnimateRecorder : WorldSystem {
    std::vector<std::string>* journal = nullptr;
    void Animate(World&, float) override { journal->push_back("system:Animate"); }
};

}  // namespace

// LateUpdate comes after the systems have animated (what is drawn follows the animators), and
// only to the components that asked for it, while they take part in the frame.
TEST(WorldLoop, LateUpdateFollowsTheAnimatorsForThoseWhoAskedForIt) {
    World w;
    std::vector<std::string> journal;
    w.AddSystem<AnimateRecorder>().journal = &journal;
    auto& late = w.CreateObject("late").AddComponent<LateRecorder>();
    late.journal = &journal;
    late.id = "late";
    MakeRecorder(w, journal, "plain");
    w.FlushAwake();
    w.Step(kFrame);
    // Edits the journal in place and returns a copy. Fixed steps are dropped because a 1/60 s
    // frame is shorter than a 0.02 s step, so some frames have one and some have none, which would
    // blur the order under test.
    const auto withoutFixed = [&journal] {
        std::erase_if(journal, [](const std::string& e) { return e.ends_with(":Fixed"); });
        return journal;
    };
    // The first frame also holds Awake and Start, so the comparison uses the second.
    journal.clear();
    w.Step(kFrame);
    EXPECT_EQ(withoutFixed(), (std::vector<std::string>{"late:Update", "plain:Update",
                                                        "system:Animate", "late:Late"}));
    journal.clear();
    late.gameObject().SetActive(false);
    w.Step(kFrame);
    EXPECT_EQ(withoutFixed(), (std::vector<std::string>{"plain:Update", "system:Animate"}));
}

TEST(WorldLoop, TwoObjectsCreatedInOneStepFindEachOtherInStart) {
    World w;
    Prefab fighter{"Fighter", [](World& world) {
                       // The counter lives across calls, so successive fighters alternate: the
                       // first is "Player" looking for "Enemy", the second the reverse.
                       static int n = 0;
                       auto& o = world.CreateObject("fighter");
                       o.tag = (n++ % 2 == 0) ? "Player" : "Enemy";
                       o.AddComponent<Finder>().partnerTag = o.tag == "Player" ? "Enemy" : "Player";
                       return o.Ref();
                   }};
    auto& spawner = w.CreateObject("director").AddComponent<Spawner>();
    spawner.prefab = &fighter;
    w.Step(kFrame);  // the spawner creates both
    w.Step(kFrame);  // both start
    auto* first = spawner.a->GetComponent<Finder>();
    auto* second = spawner.b->GetComponent<Finder>();
    // If Start ran inside Instantiate, the first fighter would look for a partner that does not
    // exist yet. It runs a frame later, when both are there.
    EXPECT_EQ(first->partner, spawner.b);
    EXPECT_EQ(second->partner, spawner.a);
    EXPECT_EQ(spawner.a->transform().Position(), (Vec3{1, 0, 0}));
}

TEST(WorldLoop, HandlesReadEmptyAfterDestroyAndSlotReuse) {
    World w;
    auto& parent = w.CreateObject("parent");
    auto& child = w.CreateObject("child", &parent);
    auto& rec = child.AddComponent<Finder>();
    ObjectRef p = parent.Ref(), c = child.Ref();
    // The component handle is built on the object's handle, so it has to read empty once the
    // object is gone.
    ComponentRef<Finder> cr(c, &rec);
    w.Destroy(p);
    w.Step(kFrame);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "children go with their parent";
    EXPECT_FALSE(cr);
    auto& reused = w.CreateObject("new");  // may take the same slot
    // An old handle must not come alive again by pointing at whatever now occupies its slot.
    EXPECT_FALSE(p);
    EXPECT_TRUE(reused.Ref());
}

TEST(WorldLoop, DelayedDestroyCountsScaledTime) {
    World w;
    ObjectRef o = w.CreateObject("spark").Ref();
    w.Destroy(o, 0.1f);
    // Five frames are 0.083 s, just short of the 0.1 s delay; the single frame after the freeze
    // brings the sum to 0.1 s.
    for (int i = 0; i < 5; ++i) w.Step(kFrame);
    EXPECT_TRUE(o);
    w.time().timeScale = 0;
    for (int i = 0; i < 30; ++i) w.Step(kFrame);
    EXPECT_TRUE(o) << "frozen time holds a delayed destroy";
    w.time().timeScale = 1;
    w.Step(kFrame);
    EXPECT_FALSE(o);
}

TEST(WorldLoop, InactiveObjectsGetNoCallbacksAndWakeOnActivation) {
    World w;
    std::vector<std::string> journal;
    auto& r = MakeRecorder(w, journal, "a");
    r.gameObject().SetActive(false);
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    r.gameObject().SetActive(true);
    // Awake is delivered by SetActive itself, before another step runs.
    EXPECT_EQ(journal, std::vector<std::string>{"a:Awake"});
    w.Step(0.02f);
    // The two inactive frames added 0.033 s, of which one fixed step used 0.02 s with nobody
    // listening. The 0.013 s left plus 0.02 s pays for exactly one more, so the total is Awake
    // plus three.
    EXPECT_EQ(journal.size(), 4u);  // Start, Fixed, Update follow
}

TEST(WorldLoop, TimeScaleZeroFreezesFixedStepsButNotFrames) {
    World w;
    std::vector<std::string> journal;
    MakeRecorder(w, journal, "a");
    w.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) w.Step(kFrame);
    int fixed = 0, updates = 0;
    for (auto& e : journal) {
        fixed += e == "a:Fixed";
        updates += e == "a:Update";
    }
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(w.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, kFrame);
}

TEST(WorldLoop, FixedStepsFollowScaledTimeAndStallsAreClamped) {
    World w;
    std::vector<std::string> journal;
    MakeRecorder(w, journal, "a");
    // Clears the journal after counting, so a call reports only the steps since the previous one.
    auto countFixed = [&] {
        int n = 0;
        for (auto& e : journal) n += e == "a:Fixed";
        journal.clear();
        return n;
    };
    for (int i = 0; i < 60; ++i) w.Step(kFrame);
    EXPECT_EQ(countFixed(), 50) << "one second is fifty 0.02 s steps";
    w.Step(5.0f);  // a stall
    // Unclamped, 5 s would mean 250 steps in a single frame.
    EXPECT_LE(countFixed(), 5);
}

TEST(WorldLoop, ObjectsCanBeCreatedAndDestroyedInsideCallbacks) {
    struct Churn : Component {
        Prefab* prefab = nullptr;
        void Update() override {
            // The list of objects grows and gains dying members while the world is walking it.
            // Twenty churners make 40 objects; 20 of those and the churners themselves are
            // destroyed, which leaves 20.
            ObjectRef made = world().Instantiate(*prefab, {});
            world().Destroy(made);
            world().Destroy(Object());
            world().Instantiate(*prefab, {});
        }
    };
    World w;
    Prefab empty{"Empty", [](World& world) { return world.CreateObject("e").Ref(); }};
    for (int i = 0; i < 20; ++i) w.CreateObject("c").AddComponent<Churn>().prefab = &empty;
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_EQ(w.ObjectCount(), 20) << "each churner replaced itself by one object";
}

namespace {

// Components whose callbacks come from a base class, or are private, must still be called.
struct Counting : Component {
    int updates = 0, fixed = 0;
};
struct OwnCallbacks : Counting {
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};
// Declares nothing itself: its callbacks are found only if the world looks beyond the class's own
// members.
struct InheritedCallbacks : OwnCallbacks {};
struct PrivateCallbacks : Counting {
  private:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

}  // namespace

TEST(WorldLoop, EveryOverriddenCallbackRunsWhereverItIsDeclared) {
    World w(1);
    auto& o = w.CreateObject("o");
    Counting* parts[] = {&o.AddComponent<OwnCallbacks>(), &o.AddComponent<InheritedCallbacks>(),
                         &o.AddComponent<PrivateCallbacks>()};
    w.time().fixedDeltaTime = 1.0f / 50;
    // The frame is as long as the fixed step, so each part is due exactly one fixed step and one
    // update.
    w.Step(1.0f / 50);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i]->updates, 1) << i;
        EXPECT_EQ(parts[i]->fixed, 1) << i;
    }
}
