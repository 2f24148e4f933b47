/*
 * Feeds seeded random input into the game one event at a time and stops at the first broken rule.
 * Pick draws an event with a length in frames, Feed turns each of its frames into input calls, and
 * once the last of them has been stepped, Check inspects the world before the next Pick. All
 * random draws come from one generator in a fixed order, which is what lets a seed and an event
 * count replay a run. A failure or the last event sets the finished flag, after which BeforeStep
 * does nothing.
 */
#include "app/Monkey.hpp"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/GameState.hpp"
#include "game/data/SavedProgress.hpp"

namespace ember::app {

namespace {

constexpr int kPointerId = 7001;
// Drags start and end at random points inside this area, in the same coordinates as the buttons'
// rectangles.
constexpr float kCanvasW = 1280, kCanvasH = 720;
constexpr int kBackPresses = 10;
constexpr int kFramesPerBack = 75;  // lets a scene load or a box animate after each press

// Where a crash (a failed assertion, a sanitizer report) says which event it happened in.
char gCrashNote[160] = "";
// Runs inside a signal handler, where formatting or allocating could deadlock. It therefore only
// writes the note that Pick has already formatted.
void OnCrash(int signal) {
    const ssize_t ignored = ::write(2, gCrashNote, std::strlen(gCrashNote));
    (void)ignored;
    // With the default action back in place, the raised signal ends the process with its real
    // cause, so a shell or debugger still sees the original signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The menu's screens; exactly one shows at a time. Settings is a box over the main menu.
const char* const kMainPanels[] = {"MainMenuPanel", "CharSelectPanel", "ShopPanel", "MapScreen"};

// An object without a UiElement counts as shown as soon as it is active in the hierarchy.
bool Shown(const GameObject& o) {
    if (o.IsBeingDestroyed() || !o.ActiveInHierarchy()) return false;
    const UiElement* e = o.GetComponent<UiElement>();
    return !e || e->IsShown();
}

// Ignores visibility on purpose: Check uses it to learn that the menu exists even when every panel
// is hidden, which is itself a failure it has to catch.
bool AnyNamed(const World& world, std::string_view name) {
    for (GameObject* o : world.Objects())
        if (o->name == name && !o->IsBeingDestroyed()) return true;
    return false;
}

bool Visible(const World& world, std::string_view name) {
    for (GameObject* o : world.Objects())
        if (o->name == name && Shown(*o)) return true;
    return false;
}

// Buttons a finger could press now: shown, enabled and the topmost thing under their centre.
std::vector<UiButton*> Tappable(World& world, UiSystem& ui) {
    (void)world;
    return ui.ReachableButtons();
}

bool AtMainMenu(const World& world) {
    return Visible(world, "MainMenuPanel") && !Visible(world, "LoadingPanel");
}

// Back in a fight toggles the pause box, as a phone's Back does; the box's Exit is the way home.
bool AtWayHome(const World& world) {
    return AtMainMenu(world) || (Visible(world, "PauseBox") && Visible(world, "ExitButton"));
}

// Fighter unlocks "B<n>" and story stages "M<n>": once there, they stay.
bool IsKeptKey(const std::string& key) {
    // "B12" and "M3" pass; "B" alone is too short, and "Best" has a character that is not a digit
    // after its first letter.
    return key.size() >= 2 && (key[0] == 'B' || key[0] == 'M') &&
           key.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace

// Signal handlers belong to the whole process, so they stay installed after this object is gone.
Monkey::Monkey(std::uint64_t seed, long long events) : rng_(seed), seed_(seed), events_(events) {
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnCrash);
}

// Both ends are included. Each call advances the shared generator, so adding, removing or
// reordering calls changes every later event of a given seed.
int Monkey::Frames(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

void Monkey::BeforeStep(World& world) {
    if (finished_) return;
    if (!started_) {
        started_ = true;
        // The stuck timer starts at the first driven frame, so time spent before it does not
        // count.
        lastControlTime_ = world.time().unscaledTime;
        Pick(world);
    }
    // The test is >= because a back probe may end early: home already at frame 0 sets frames to 0,
    // and Feed's caller then raises frame to 1. A fresh event lasts at least one frame, so the
    // loop picks at most one event per call.
    while (event_.frame >= event_.frames) {
        // The event is over: everything it caused has run through whole frames.
        ++done_;
        // Check has set the failure and the finished flag by now, so no further input is fed.
        if (!Check(world)) return;
        if (done_ >= events_) {
            finished_ = true;
            return;
        }
        Pick(world);
    }
    Feed(world);
    ++event_.frame;
}

void Monkey::Pick(World& world) {
    // Written before the event is fed, so the note is ready whenever a crash comes. The index
    // counts from zero here, while Fail runs after the increment and counts from one.
    std::snprintf(gCrashNote, sizeof gCrashNote, "\nmonkey: crashed in event %lld of seed %llu\n",
                  done_, static_cast<unsigned long long>(seed_));
    UiSystem& ui = UiSystem::Install(world);
    Event e;
    // Also once after each knockout: Back in the moments before and on the result is where a
    // finished fight, which cannot pause, could leave a player without a way out.
    const bool knockout = Visible(world, "KoBanner");
    const bool afterKnockout = knockout && !koProbed_;
    // Follows the banner both ways: it blocks a second probe while the same banner stays up, and
    // clears once the banner is gone so that the next knockout gets its own.
    koProbed_ = knockout;
    // The first test also guards the modulo against a zero interval. With the default of 400,
    // probes are picked once 400, 800 and so on events are done, never as the first event.
    if ((backProbeEvery > 0 && done_ > 0 && done_ % backProbeEvery == 0) || afterKnockout) {
        e.kind = Kind::BackProbe;
        // Ten presses of 75 frames each give at most 750 frames; ProbeBack cuts this short once
        // home shows.
        e.frames = kBackPresses * kFramesPerBack;
        event_ = e;
        ++kindCounts_[static_cast<int>(e.kind)];
        return;
    }
    // The limits below are cumulative over 0 to 99: 40 percent taps, 8 holds, 6 drags, 14 keys, 8
    // backs, 8 pad buttons, 4 sticks, 2 focus losses and 10 waits.
    const int roll = Frames(0, 99);
    const auto point = [this] {
        // Braces evaluate left to right, so x is drawn before y with any compiler and a replay
        // stays the same.
        return Vec2{std::uniform_real_distribution<float>(0, kCanvasW)(rng_),
                    std::uniform_real_distribution<float>(0, kCanvasH)(rng_)};
    };
    if (roll < 48) {  // tap or hold a control
        const auto buttons = Tappable(world, ui);
        if (!buttons.empty()) {
            UiButton* b = buttons[Frames(0, static_cast<int>(buttons.size()) - 1)];
            const Rect r = b->ScreenRect();
            // The centre is the point at which the button was found reachable; another point could
            // lie under something else.
            e.from = {r.x + r.w / 2, r.y + r.h / 2};
            const bool hold = roll >= 40;
            e.kind = hold ? Kind::Hold : Kind::Tap;
            e.frames = hold ? Frames(6, 45) : Frames(2, 6);
        } else {
            // With nothing to press, as during a load, a short wait takes the turn, so the event
            // still counts and time moves on.
            e.kind = Kind::Wait;
            e.frames = Frames(1, 10);
        }
    } else if (roll < 54) {
        e.kind = Kind::Drag;
        e.from = point();
        e.to = point();
        e.frames = Frames(3, 12);
    } else if (roll < 68) {
        e.kind = Kind::Key;
        e.key = static_cast<Key>(Frames(0, static_cast<int>(Key::Count) - 1));
        e.frames = Frames(2, 20);
    } else if (roll < 76) {
        e.kind = Kind::Back;
        // One draw chooses among four ways back: 0 is the AppBack key, 1 Escape, 2 the pad's Back
        // and 3 its East button. Both fields are filled, and presses tells Feed which one to use.
        const int which = Frames(0, 3);
        e.key = which == 0 ? Key::AppBack : Key::Escape;
        e.pad = which == 2 ? GamepadButton::Back : GamepadButton::East;
        e.presses = which;  // 0, 1: a key; 2, 3: a pad button
        e.frames = Frames(2, 20);
    } else if (roll < 84) {
        e.kind = Kind::Pad;
        e.pad = static_cast<GamepadButton>(Frames(0, static_cast<int>(GamepadButton::Count) - 1));
        e.frames = Frames(2, 20);
    } else if (roll < 88) {
        e.kind = Kind::Stick;
        e.axis = static_cast<GamepadAxis>(Frames(0, static_cast<int>(GamepadAxis::Count) - 1));
        e.axisValue = std::uniform_real_distribution<float>(-1, 1)(rng_);
        e.frames = Frames(2, 20);
    } else if (roll < 90) {
        e.kind = Kind::FocusLoss;
        e.frames = Frames(1, 10);
    } else {
        e.kind = Kind::Wait;
        e.frames = Frames(1, 60);
    }
    event_ = e;
    ++kindCounts_[static_cast<int>(e.kind)];
}

void Monkey::Feed(World& world) {
    UiSystem& ui = UiSystem::Install(world);
    Event& e = event_;
    // Presses go down on frame 0 and up by frame 1 or the last frame. Events that press something
    // last at least two frames, so none of them leaves a key, button or pointer down for the next
    // event.
    const bool first = e.frame == 0, last = e.frame == e.frames - 1;
    switch (e.kind) {
        case Kind::Tap:
        case Kind::Hold:
            if (first) ui.PointerDown(kPointerId, e.from);
            // A tap lifts after one frame even if its event lasts longer, and the remaining frames
            // let the game react. A hold lifts only on its last frame.
            if (last || (e.kind == Kind::Tap && e.frame == 1)) ui.PointerUp(kPointerId, e.from);
            break;
        case Kind::Drag: {
            // Runs from 0 to 1 over the event: three frames give 0, 0.5 and 1, so the pointer
            // lifts exactly at the end point.
            const float t = e.frames > 1 ? float(e.frame) / float(e.frames - 1) : 1;
            const Vec2 at{e.from.x + (e.to.x - e.from.x) * t, e.from.y + (e.to.y - e.from.y) * t};
            if (first)
                ui.PointerDown(kPointerId, e.from);
            else
                ui.PointerMove(kPointerId, at);
            if (last) ui.PointerUp(kPointerId, at);
            break;
        }
        case Kind::Key:
            if (first) world.input().SetKey(e.key, true);
            if (last || e.frame == 1) world.input().SetKey(e.key, false);
            break;
        case Kind::Back:
            if (e.presses < 2) {
                if (first) world.input().SetKey(e.key, true);
                if (e.frame == 1) world.input().SetKey(e.key, false);
            } else {
                if (first) ui.PadButton(e.pad, true);
                if (e.frame == 1) ui.PadButton(e.pad, false);
            }
            break;
        case Kind::Pad:
            if (first) ui.PadButton(e.pad, true);
            if (last || e.frame == 1) ui.PadButton(e.pad, false);
            break;
        case Kind::Stick:
            if (first) ui.PadAxis(e.axis, e.axisValue);
            // A stick has no release, so it is put back to its rest position, or it would keep
            // pushing through later events.
            if (last || e.frame == 1) ui.PadAxis(e.axis, 0);
            break;
        case Kind::FocusLoss:
            if (first) {
                // Fed once on the first frame; the rest of the event passes without input.
                world.input().LoseFocus();
                ui.ReleaseAll();
            }
            break;
        case Kind::Wait:
            break;
        case Kind::BackProbe:
            if (!ProbeBack(world)) e.frames = e.frame;  // ends the event at once
            break;
    }
}

// One Back press every kFramesPerBack frames until the main menu shows; the check after the
// event fails when ten presses were not enough.
bool Monkey::ProbeBack(World& world) {
    // Works in steps of 75 frames: press on the first, release on the second, then wait. The next
    // step begins by looking at what the press did.
    Event& e = event_;
    const int step = e.frame % kFramesPerBack;
    if (step == 0) {
        if (AtWayHome(world)) {
            // Overwrites the press count as a mark for Check, since the screen may have moved on
            // by the time the event is checked.
            e.presses = -1;  // reached
            return false;
        }
        if (e.presses == kBackPresses) return false;
        world.input().SetKey(Key::Escape, true);
        ++e.presses;
    } else if (step == 1) {
        world.input().SetKey(Key::Escape, false);
    }
    return true;
}

bool Monkey::Check(World& world) {
    const double now = world.time().unscaledTime;
    // Built before any test, because Fail quotes it to describe the screen.
    screen_ = "scene " + world.CurrentScene();
    ++sceneEvents_[world.CurrentScene()];
    for (GameObject* o : world.Objects()) {
        const std::string& n = o->name;
        if ((n.ends_with("Panel") || n.ends_with("Box") || n.ends_with("Screen") ||
             n.ends_with("Popup") || n.ends_with("Text")) &&
            Shown(*o))
            screen_ += ", " + n;
    }
    if (event_.kind == Kind::BackProbe) {
        ++probes_;
        // The tenth press goes down at frame 675 and the event ends before ProbeBack can look
        // again, so its effect is judged here by a fresh look at the screen.
        if (event_.presses != -1 && !AtWayHome(world)) {
            Fail(fmt::format("{} Back presses did not reach the main menu (or the pause box)",
                             kBackPresses));
            return false;
        }
    }
    if (auto* service = world.GetSystem<StoreService>()) {
        const Store& store = service->store();
        auto* state = world.GetSystem<game::GameState>();
        // Without a game state the coins read as zero, and only the stored amount can fail the
        // next test.
        const int coins = state ? state->progress.savedCoins : 0;
        const int stored = store.GetInt(game::kCoinsKey);
        if (coins < 0 || stored < 0) {
            Fail(fmt::format("coins went below zero (game {}, store {})", coins, stored));
            return false;
        }
        // The two amounts need to agree only once all writes are saved and the key exists; before
        // that the game may rightly be ahead of the store.
        if (state && !store.HasUnsavedWrites() && store.HasKey(game::kCoinsKey) &&
            stored != coins) {
            Fail(fmt::format("the game shows {} coins but the store saved {}", coins, stored));
            return false;
        }
        for (const auto& [key, value] : store.Entries()) {
            if (!IsKeptKey(key)) continue;
            // The first sighting records the value and later ones may only raise it: a stage going
            // from 3 to 4 passes, from 4 to 3 fails.
            auto [it, fresh] = kept_.try_emplace(key, value);
            if (!fresh && value < it->second) {
                Fail(fmt::format("\"{}\" went from {} to {}", key, it->second, value));
                return false;
            }
            it->second = value;
        }
        // A removed key no longer turns up among the store's entries, so the remembered keys have
        // to be looked up the other way round.
        for (const auto& [key, value] : kept_) {
            if (!store.HasKey(key)) {
                Fail(fmt::format("\"{}\" (bought or reached) disappeared", key));
                return false;
            }
        }
    }
    // Tested only where the menu exists and is not covered by its loading panel, because the rule
    // of one shown panel does not apply elsewhere.
    if (AnyNamed(world, "MainMenuPanel") && !Visible(world, "LoadingPanel")) {
        std::string shown;
        int count = 0;
        for (const char* name : kMainPanels)
            if (Visible(world, name)) {
                ++count;
                shown += (shown.empty() ? "" : ", ") + std::string(name);
            }
        if (count != 1) {
            Fail(fmt::format("{} main panels shown in the menu ({})", count,
                             shown.empty() ? "none" : shown));
            return false;
        }
    }
    if (!Tappable(world, UiSystem::Install(world)).empty()) {
        // One usable control is enough to restart the timer. It runs on unscaled time, so pausing
        // the game does not stop it.
        lastControlTime_ = now;
    } else if (now - lastControlTime_ > stuckSeconds) {
        Fail(fmt::format("no control a player could use for {:.0f} s", now - lastControlTime_));
        return false;
    }
    return true;
}

void Monkey::Fail(const std::string& what) {
    // The event just checked is already counted, so a replay with this number as its event count
    // ends on the failing event.
    failure_ = fmt::format(
        "monkey failed at event {} of seed {}: {}\n  on screen: {}\n  replay: --monkey {} --seed "
        "{} (with the same other flags)",
        done_, seed_, what, screen_, done_, seed_);
    finished_ = true;
}

// The zero failures are fixed text, which holds because a summary is printed only for a run that
// did not fail.
std::string Monkey::Summary() const {
    std::string scenes;
    for (const auto& [name, count] : sceneEvents_)
        scenes += fmt::format("{}{} {}", scenes.empty() ? "" : ", ", name, count);
    return fmt::format(
        "monkey: {} events of seed {}, {} back checks, 0 invariant failures (taps {}, holds {}, "
        "drags {}, keys {}, backs {}, pad {}, sticks {}, focus losses {}, waits {}; events ended "
        "in {})",
        done_, seed_, probes_, Count(Kind::Tap), Count(Kind::Hold), Count(Kind::Drag),
        Count(Kind::Key), Count(Kind::Back), Count(Kind::Pad), Count(Kind::Stick),
        Count(Kind::FocusLoss), Count(Kind::Wait), scenes);
}

}  // namespace ember::app
