/*
 * Exercises scene loading, transforms and the seeded random source through the public interface of
 * World. Scenes are registered as builder functions under a name; loading one by name runs its
 * builder and drops the old objects, at once when called between frames, at the end of the frame
 * when called from a callback, or some frames later for an asynchronous load. The tests hold
 * ObjectRef handles across a swap, because a handle reads empty once its object is gone while a
 * plain reference would dangle. The transform tests compare world positions, poses and activity
 * with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.hpp"

using namespace ember;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the operation in a field rather than in the coroutine, so the test can still read its
// progress after the routine has ended.
struct Loader : Component {
    AsyncOperationPtr op;
    std::vector<float> progress;
    Routine Load() {
        op = world().LoadSceneAsync("Fight");
        // Samples are taken only while the load is unfinished, so the final 1.0 is not in the
        // list; the test reads that from op itself.
        while (!op->isDone()) {
            progress.push_back(op->progress());
            co_await NextFrame{};
        }
    }
};
}  // namespace

TEST(Scenes, AsyncLoadReportsProgressThenReplacesTheScene) {
    World w;
    w.RegisterScene("Menu", [](World& world) { world.CreateObject("menu-title"); });
    w.RegisterScene("Fight",
                    [](World& world) { world.CreateObject("director").tag = "GameManage"; });
    ASSERT_TRUE(w.LoadScene("Menu"));
    auto& keeper = w.CreateObject("ads");
    // The loader sits on this object, so it has to outlive the swap: its routine and its samples
    // would otherwise go with the old scene.
    w.DontDestroyOnLoad(keeper.Ref());
    ObjectRef title = w.Find("menu-title")->Ref();
    auto& loader = keeper.AddComponent<Loader>();
    w.Step(kFrame);
    loader.StartRoutine("Load", loader.Load());

    int frames = 0;
    // The bound of 100 turns a load that does not finish into a failed check instead of an endless
    // loop.
    while (w.CurrentScene() != "Fight" && frames < 100) {
        w.Step(kFrame);
        ++frames;
    }
    EXPECT_GE(frames, 3) << "the load takes several frames";
    EXPECT_FALSE(title) << "the old scene's objects are gone";
    EXPECT_TRUE(w.FindWithTag("GameManage"));
    EXPECT_TRUE(keeper.Ref()) << "a surviving object stays";
    // This has to stop the test when it fails, since back() below needs a non-empty list.
    ASSERT_GE(loader.progress.size(), 2u);
    for (std::size_t i = 1; i < loader.progress.size(); ++i)
        EXPECT_GE(loader.progress[i], loader.progress[i - 1]);
    EXPECT_LT(loader.progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(loader.op->progress(), 1.0f);
}

TEST(Scenes, AHeldAsyncLoadWaitsShortOfTheSwapUntilReleased) {
    World w;
    w.RegisterScene("Loading", [](World& world) { world.CreateObject("bar"); });
    w.RegisterScene("Fight", [](World& world) { world.CreateObject("director"); });
    ASSERT_TRUE(w.LoadScene("Loading"));
    w.holdSceneLoads = true;
    AsyncOperationPtr op = w.LoadSceneAsync("Fight");
    // Three times the normal load length shows that the hold, not a lack of frames, keeps the old
    // scene. With ten load frames, for example, progress would stay at 1 - 1/10 = 0.9.
    for (int i = 0; i < 3 * w.sceneLoadFrames; ++i) w.Step(kFrame);
    EXPECT_EQ(w.CurrentScene(), "Loading");
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f - 1.0f / w.sceneLoadFrames) << "one frame short";
    w.holdSceneLoads = false;
    w.Step(kFrame);
    EXPECT_EQ(w.CurrentScene(), "Fight");
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(w.Find("director"));
}

TEST(Scenes, UnknownSceneIsAnErrorNotACrash) {
    World w;
    w.RegisterScene("Menu", [](World& world) { world.CreateObject("m"); });
    ASSERT_TRUE(w.LoadScene("Menu"));
    EXPECT_EQ(w.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(w.LoadScene("Nowhere"));
    // A step is run before the scene is checked, so a swap left waiting by the refused loads would
    // show up here.
    w.Step(kFrame);
    EXPECT_EQ(w.CurrentScene(), "Menu");
    EXPECT_TRUE(w.Find("m"));
}

TEST(Scenes, EachVisitBuildsFreshObjects) {
    struct Counter : Component {
        int value = 0;
        void Update() override { ++value; }
    };
    World w;
    w.RegisterScene("Fight", [](World& world) { world.CreateObject("d").AddComponent<Counter>(); });
    w.LoadScene("Fight");
    for (int i = 0; i < 5; ++i) w.Step(kFrame);
    EXPECT_EQ(w.FindComponent<Counter>()->value, 5);
    w.LoadScene("Fight");
    w.Step(kFrame);
    // Exactly 1 tells two things: the counter is a new one, as the old would read 6, and the swap
    // came before this step's updates, as a later one would give 0.
    EXPECT_EQ(w.FindComponent<Counter>()->value, 1);
}

TEST(Transforms, MirroringChildrenAndEuler) {
    World w;
    auto& fighter = w.CreateObject("fighter");
    w.CreateObject("sprite", &fighter);
    auto& fist = w.CreateObject("fist", &fighter);
    fighter.transform().SetPosition({2, -1, 0});
    fist.transform().SetLocalPosition({0.8f, 0.5f, 0});
    // The sprite was created first and is child 0, so the fist is child 1.
    EXPECT_EQ(fighter.transform().Child(1), &fist.transform());
    EXPECT_FLOAT_EQ(fist.transform().Position().x, 2.8f);
    Vec3 s = fighter.transform().LocalScale();
    fighter.transform().SetLocalScale({-s.x, s.y, s.z});
    // The fist's offset is scaled by the parent: 2 + 0.8 = 2.8 before, 2 - 0.8 = 1.2 after.
    EXPECT_FLOAT_EQ(fist.transform().Position().x, 1.2f)
        << "mirroring moves the fist to the other side";

    auto& spark = w.CreateObject("spark");
    spark.transform().SetRotation(Quat::FromEuler(0, -100, 0));
    // Angles are read back as positive values: -100 + 360 = 260.
    EXPECT_NEAR(spark.transform().Rotation().EulerAngles().y, 260.0f, 1e-3f);
    spark.transform().SetRotation(Quat::FromEuler(0, 12, 0));
    EXPECT_NEAR(spark.transform().Rotation().EulerAngles().y, 12.0f, 1e-3f);
}

TEST(Transforms, PoseInOneWalkMatchesEachAccessor) {
    World w;
    auto& body = w.CreateObject("body");
    auto& arm = w.CreateObject("arm", &body);
    auto& hand = w.CreateObject("hand", &arm);
    body.transform().SetPosition({2, 1, 0});
    body.transform().SetEulerAngles({0, 0, 90});
    body.transform().SetLocalScale({2, 2, 1});
    arm.transform().SetLocalPosition({1, 0, 0});
    arm.transform().SetLocalScale({-1, 1, 1});  // mirrored below the body
    arm.transform().SetEulerAngles({0, 0, 120});
    hand.transform().SetLocalPosition({0.5f, 0.25f, 0});
    hand.transform().SetLocalScale({1, 3, 1});

    // Worked by hand: the arm sits 2 up (its offset turned a quarter and doubled).
    Vec3 armAt = arm.transform().Position();
    // The offset (1, 0) is doubled to (2, 0), turned 90 degrees to (0, 2), then added to the
    // body's (2, 1), giving (2, 3).
    EXPECT_NEAR(armAt.x, 2, 1e-5f);
    EXPECT_NEAR(armAt.y, 3, 1e-5f);
    for (GameObject* o : {&body, &arm, &hand}) {
        const Transform& t = o->transform();
        Transform::WorldPose pose = t.Pose();
        // Exactly equal: physics compares positions bit for bit to spot moves by code.
        EXPECT_EQ(pose.position, t.Position()) << o->name;
        EXPECT_EQ(pose.rotation, t.Rotation()) << o->name;
        EXPECT_EQ(pose.scale, t.LossyScale()) << o->name;
        EXPECT_EQ(pose.Apply({0.3f, -0.7f, 0}), t.TransformPoint({0.3f, -0.7f, 0})) << o->name;
    }
    EXPECT_EQ(arm.transform().Pose().Child(hand.transform()).position, hand.transform().Position());
    // Scales multiply per axis down the chain: x is 2 * -1 * 1 = -2 and y is 2 * 1 * 3 = 6.
    EXPECT_EQ(hand.transform().Pose().scale, (Vec3{-2, 6, 1}));
}

TEST(RandomSource, SeededRangesAndBounds) {
    // Equal seeds give equal sequences only if both sources are asked for the same things in the
    // same order, so every draw from a below is paired with one from b.
    Random a(7), b(7);
    bool sawZero = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int r = a.Range(1, 47);
        EXPECT_EQ(r, b.Range(1, 47));
        EXPECT_GE(r, 1);
        EXPECT_LT(r, 47) << "the upper bound is excluded";
        sawZero |= r == 1;
        sawTop |= r == 46;
    }
    // Range(1, 47) has 46 possible results, so 2000 draws are ample to meet both ends, 1 and 46.
    EXPECT_TRUE(sawZero && sawTop);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Scenes, LoadFromInsideAFrameSwapsAtItsEnd) {
    struct Leaver : Component {
        int updatesAfterLoad = 0;
        bool asked = false;
        void Update() override {
            if (asked) ++updatesAfterLoad;
            asked = world().LoadScene("Menu");
        }
    };
    struct Bystander : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    World w;
    w.RegisterScene("Menu", [](World& world) { world.CreateObject("menu"); });
    w.RegisterScene("Fight", [](World& world) {
        world.CreateObject("leaver").AddComponent<Leaver>();
        world.CreateObject("bystander").AddComponent<Bystander>();
    });
    w.LoadScene("Fight");
    auto* bystander = w.FindComponent<Bystander>();
    // The handle is taken before the step because the plain pointer dies with the scene and must
    // not be used afterwards.
    ObjectRef bystanderRef = bystander->Object();
    w.Step(kFrame);
    EXPECT_EQ(w.CurrentScene(), "Menu");
    EXPECT_FALSE(bystanderRef);
    EXPECT_TRUE(w.Find("menu"));
}

// Activity is remembered between changes: every change above an object must still reach it.
TEST(Transforms, ActivityFollowsEveryChangeAboveTheObject) {
    struct Ticker : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    World w(1);
    auto& root = w.CreateObject("root");
    auto& mid = w.CreateObject("mid", &root);
    auto& leaf = w.CreateObject("leaf", &mid);
    auto& ticker = leaf.AddComponent<Ticker>();
    auto& shelf = w.CreateObject("shelf");
    shelf.SetActive(false);
    w.Step(kFrame);
    ASSERT_EQ(ticker.updates, 1);

    // One edit to the tree and whether the leaf should be active once it is done.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool leafActive;
    };
    // The rows build on each other, so their order matters. The parent stays off from the third
    // row on: moving the leaf to the root frees it from that, and the last row switches it off
    // again by hanging the active shelf under the same inactive parent.
    const Change changes[] = {
        {"grandparent off", [&] { root.SetActive(false); }, false},
        {"grandparent on", [&] { root.SetActive(true); }, true},
        {"parent off", [&] { mid.SetActive(false); }, false},
        {"moved to the root", [&] { leaf.transform().SetParent(nullptr); }, true},
        {"moved under an inactive shelf", [&] { leaf.transform().SetParent(&shelf); }, false},
        {"shelf on", [&] { shelf.SetActive(true); }, true},
        {"shelf's parent off", [&] { shelf.transform().SetParent(&mid); }, false},
    };
    for (const Change& c : changes) {
        const int before = ticker.updates;
        c.apply();
        EXPECT_EQ(leaf.ActiveInHierarchy(), c.leafActive) << c.what;
        w.Step(kFrame);
        // Both the query and the frame loop must agree with the table: an active leaf gets exactly
        // one update per step, an inactive one none.
        EXPECT_EQ(ticker.updates - before, c.leafActive ? 1 : 0) << c.what;
    }
}
