#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorCatalog.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace anim_test {

using Lines = std::vector<std::string>;

// Gives animation events something to call and hooks somewhere to write. The log lives outside
// the object so that it can be read after the object is destroyed.
struct Journal : ember::Component {
    Lines* out = nullptr;
    ember::Animator* animator = nullptr;
    void Awake() override {
        animator = gameObject().GetComponent<ember::Animator>();
        for (const char* name : {"Ping", "Pong"})
            ExposeOperation(name, [this, name] {
                out->push_back(fmt::format("{}@{:g}", name, animator->ClipTime()));
            });
        ExposeOperation("Vanish", [this] {
            out->push_back("Vanish");
            world().Destroy(Object());
        });
    }
};

inline void Log(ember::Animator& a, const std::string& line) {
    a.gameObject().GetComponent<Journal>()->out->push_back(line);
}

// Logs "<id>:<callback>@<current state>"; enters are numbered per instance.
struct RecordHook : ember::StateHook {
    std::string id;
    int enters = 0;
    explicit RecordHook(const nlohmann::json& params) : id(params.at("id").get<std::string>()) {}
    void OnStateEnter(ember::Animator& a) override {
        Log(a, fmt::format("{}:enter{}@{}", id, ++enters, a.CurrentStateName()));
    }
    void OnStateUpdate(ember::Animator& a) override {
        Log(a, fmt::format("{}:update@{}", id, a.CurrentStateName()));
    }
    void OnStateExit(ember::Animator& a) override {
        Log(a, fmt::format("{}:exit@{}", id, a.CurrentStateName()));
    }
};

// Moves its object along x at "speed" units per second while the state plays.
struct MoveHook : ember::StateHook {
    float speed;
    explicit MoveHook(const nlohmann::json& params) : speed(params.at("speed").get<float>()) {}
    void OnStateUpdate(ember::Animator& a) override {
        auto& t = a.transform();
        t.SetPosition(t.Position() + ember::Vec3{speed * a.world().time().deltaTime, 0, 0});
    }
};

// A real world with the animator system; frames of 1/16 s keep clip times exact.
class AnimFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 16.0f;

    ember::World w;
    ember::AnimatorSystem& system = ember::AnimatorSystem::Install(w);
    ember::AnimatorCatalog catalog;

    AnimFixture() {
        catalog.RegisterHook<RecordHook>("Record");
        catalog.RegisterHook<MoveHook>("Move");
        for (const char* e : {"Ping", "Pong", "Vanish", "PunchHit"}) catalog.RegisterEvent(e);
    }

    std::shared_ptr<const ember::AnimatorController> Controller(const std::string& text) {
        std::string error;
        auto c = ember::AnimatorController::Parse(nlohmann::json::parse(text), catalog, &error,
                                                  "inline");
        EXPECT_NE(c, nullptr) << error;
        return c;
    }

    // Builds an animated object (not yet awake) logging into logs[name].
    ember::Animator& Build(ember::World& world, const std::string& name,
                           std::shared_ptr<const ember::AnimatorController> c) {
        auto& o = world.CreateObject(name);
        auto& a = o.AddComponent<ember::Animator>();
        a.controller = std::move(c);
        o.AddComponent<Journal>().out = &logs[name];
        return a;
    }
    ember::Animator& Animated(const std::string& name,
                              std::shared_ptr<const ember::AnimatorController> c) {
        auto& a = Build(w, name, std::move(c));
        w.FlushAwake();
        return a;
    }

    Lines& Log(ember::Animator& a) { return logs[a.gameObject().name]; }

    // Steps one frame and returns what a's object logged during it.
    Lines Frame(ember::Animator& a) {
        Lines& log = Log(a);
        log.clear();
        w.Step(kFrame);
        return log;
    }

    std::map<std::string, Lines> logs;  // by object name
};

}  // namespace anim_test
