/*
 * Builds a world with the game's content and a fresh store directory, then moves it frame by frame
 * for the menu tests. Taps and keys act on it between frames and step it themselves, so a test can
 * check the outcome as soon as the helper returns. Objects are found by name through Object, which
 * throws when nothing matches. OpenMenu has to come before any tap or look-up of a menu object,
 * since it loads the first scene and waits for the menu.
 */
#include "MenuFixture.hpp"

#include "content/Content.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiScrollView.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/frontend/ButtonController.hpp"
#include "support/ContentWorld.hpp"
#include "support/TestDir.hpp"

using namespace ember;
using ember::game::ButtonController;

MenuFixture::MenuFixture() {
    storeDir = test::FreshTestDir("ember-menu");
    test::InstallContentWorld(world, storeDir);
}

MenuFixture::~MenuFixture() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(storeDir, ec);
}

void MenuFixture::OpenMenu() {
    ASSERT_TRUE(world.LoadScene(content::kFirstScene));
    // Gives the change of scene at most 120 frames, two seconds at kFrame, and leaves early once
    // the menu is there.
    for (int i = 0; i < 120 && world.CurrentScene() != "MenuScene"; ++i) Step();
    ASSERT_EQ(world.CurrentScene(), "MenuScene");
    Step();
}

void MenuFixture::Step(int frames) {
    auto* ui = world.GetSystem<UiSystem>();
    for (int f = 0; f < frames; ++f) {
        // Bindings run before the world step and BeginFrame after it, so a key set before the call
        // reaches both.
        if (ui) ui->ProcessKeyBindings(world);
        world.Step(kFrame);
        world.input().BeginFrame();
    }
}

GameObject& MenuFixture::Object(std::string_view name) const {
    for (GameObject* o : world.Objects())
        if (!o->IsBeingDestroyed() && o->name == name) return *o;
    ADD_FAILURE() << "no object named " << name;
    // There is no object to return a reference to, so the throw ends the test body after the
    // failure is recorded.
    throw std::runtime_error("missing object");
}

std::string MenuFixture::Text(std::string_view name) const {
    UiText* t = Object(name).GetComponent<UiText>();
    return t ? t->text : "<no text>";
}

void MenuFixture::Tap(std::string_view name) {
    GameObject& o = Object(name);
    UiButton* button = o.GetComponent<UiButton>();
    ASSERT_NE(button, nullptr) << name << " is no button";
    ASSERT_TRUE(o.ActiveInHierarchy()) << name << " is not shown";
    // A button in a scrolling list is scrolled into the middle of the view first.
    for (UiElement* e = button->UiParent(); e; e = e->UiParent()) {
        if (UiScrollView* view = e->AsScrollView()) {
            const float range = view->ScrollRange();
            if (range > 0) {
                // The offset is measured with the list at its top, position 1. With a range of 400
                // and the button's centre 100 below the view's centre, the position becomes 1 -
                // 100/400 = 0.75. The clamp keeps buttons near either end within the range.
                view->SetNormalizedPosition(1);
                const Rect top = button->ScreenRect(), vp = view->ScreenRect();
                const float down = top.y + top.h / 2 - (vp.y + vp.h / 2);
                view->SetNormalizedPosition(1 - std::clamp(down / range, 0.0f, 1.0f));
            }
            break;
        }
    }
    auto& ui = *world.GetSystem<UiSystem>();
    const Vec2 at = button->ScreenRect().Center();
    // Without this check a tap on a covered button would go to whatever lies above it.
    ASSERT_EQ(ui.HitTest(at), button) << name << " is covered";
    ui.PointerDown(1, at);
    Step();
    ui.PointerUp(1, at);
    Step();
}

void MenuFixture::TapKey(Key key) {
    world.input().SetKey(key, true);
    Step();
    world.input().SetKey(key, false);
    Step();
}

ButtonController& MenuFixture::Controller() const {
    auto* bc = Object("ButtonController").GetComponent<ButtonController>();
    if (!bc) throw std::runtime_error("no controller");
    return *bc;
}

Store& MenuFixture::SavedStore() const {
    return world.GetSystem<StoreService>()->store();
}

AudioSource& MenuFixture::Effects() const {
    return *Controller().audioSource.Get();
}

AudioSource& MenuFixture::Music() const {
    return *Controller().menuSongSource.Get();
}

void MenuFixture::SilenceEffects() const {
    Effects().Stop();
}
