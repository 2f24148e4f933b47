#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/input/PointerSink.hpp"
#include "engine/render/Painter.hpp"
#include "engine/ui/UiElement.hpp"
#include "engine/ui/UiNavigator.hpp"

namespace ember {

class UiButton;
class UiScrollView;

// Draws the world's widgets through a Painter and routes pointer, key and game-controller
// input to its buttons and scroll views.
//
// Buttons behave like game-pad buttons. Every holder (a pointer that went down on the
// button, a bound key, pad button or pad axis) holds it until that holder lets go, wherever
// the pointer has moved by then; onPress fires when the first holder takes it and onRelease
// when the last one lets go. A button that is hidden (object deactivated, component disabled)
// or destroyed while held lets go of all its holders and fires onRelease, so no held state
// survives a panel change.
//
// Inside a scroll view a pointer press is a tap candidate instead: the button looks pressed
// at once but fires onPress and onRelease together when the pointer lifts, and not at all if
// the pointer moved more than dragThreshold first (then it drags the scroll view).
//
// A bound key, pad button or axis presses its button only while a tap could reach it (shown,
// nothing on top), so a dialog over a screen takes its keys as it takes its touches. Keys and
// pads that no such button is bound to drive the focus (UiNavigator): arrows, Tab,
// the d-pad and the left stick move it, Enter and pad A press the focused button, Escape,
// the phone's Back key, Backspace, pad B and pad Back press the screen's cancel button. While
// the focus is shown, Enter and pad A press the focused button even where a button binds them.
//
// The platform feeds pointer and pad events through the PointerSink interface, calls
// ProcessKeyBindings after feeding the frame's keys and before World::Step, and draws the
// system as a ScreenLayer after the world.
class UiSystem : public WorldSystem, public ScreenLayer, public PointerSink {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The world's UI system, added on first use.
    static UiSystem& Install(World& world);

    // --- PointerSink ----------------------------------------------------------------------
    void PointerDown(int pointerId, Vec2 refPos) override;
    void PointerMove(int pointerId, Vec2 refPos) override;
    void PointerUp(int pointerId, Vec2 refPos) override;
    // dy in wheel notches; positive (away from the user) moves the content down, towards
    // its top.
    void Wheel(Vec2 refPos, float dy) override;
    void PadButton(GamepadButton button, bool down) override;
    void PadAxis(GamepadAxis axis, float value) override;

    // Presses and releases bound buttons from this frame's key presses and releases.
    void ProcessKeyBindings(World& world);
    // Every holder lets go (window lost focus, controller unplugged); onRelease fires.
    void ReleaseAll();

    // --- Drawing --------------------------------------------------------------------------
    void DrawScreen(World& world, Painter& painter) override;
    int ScreenOrder() const override { return screenOrder; }
    // Lets go of buttons hidden or destroyed during the frame.
    void PreRender(World& world, float alpha) override;

    // The topmost raycast target under a point, as a pointer press would find it.
    UiElement* HitTest(Vec2 refPos);
    // Shown, interactable buttons that a press at their centre would reach (nothing on top).
    std::vector<UiButton*> ReachableButtons();
    // Registered buttons, by creation; and the shown ones in draw order (topmost last).
    std::vector<UiButton*> Buttons() const;
    std::vector<UiButton*> ButtonsInDrawOrder();

    UiNavigator& navigator() { return navigator_; }
    int RegisteredCount() const { return static_cast<int>(entries_.size()); }

    float dragThreshold = 10;            // reference px a press in a scroll view moves to drag
    float axisPressThreshold = 0.5f;     // a bound axis holds its button past this...
    float axisReleaseThreshold = 0.35f;  // ...and lets go below this
    int screenOrder = 0;

  private:
    friend class UiElement;
    friend class UiButton;
    friend class UiNavigator;

    struct Entry {
        UiElement* element;
        ObjectRef object;
        UiButton* button;      // the element itself when it is a button
        UiScrollView* scroll;  // the element itself when it is a scroll view
    };
    struct Capture {  // what a pointer id that went down is holding
        ComponentRef<UiButton> button;
        ComponentRef<UiScrollView> scroll;
        Vec2 downPos;
        Vec2 lastPos;
        bool tapCandidate = false;  // button inside a scroll view: fires on release
        bool dragging = false;
    };
    struct Node {  // an object with shown widgets, in this pass's tree
        GameObject* object;
        std::vector<UiElement*> elements;  // by creation
        std::vector<int> children;
        int parent = -1;
    };
    enum class ItemOp { Element, PushClip, PopClip };
    struct Item {  // one step of the draw list
        ItemOp op;
        UiElement* element;
        int node;
        Rect screen;
        std::optional<Rect> clip;
    };

    void Register(UiElement& element);
    void Unregister(UiElement& element, bool fireRelease);

    // Rebuilds nodes_ and items_ from the registered widgets that are shown now.
    void BuildPass();
    void Emit(int node, Vec2 origin, std::optional<Rect> clip);
    int HitItem(Vec2 refPos) const;  // index into items_, -1 for none
    void Sweep();
    std::vector<ComponentRef<UiButton>> ButtonSnapshot() const;
    void EndCapture(int pointerId, Capture capture, bool allowTap);
    bool KeyIsBound(Key key) const;
    bool PadButtonIsBound(GamepadButton button) const;
    bool PadAxisIsBound(GamepadAxis axis) const;
    // The buttons that take their key and pad bindings now: shown, nothing on top.
    std::vector<ComponentRef<UiButton>> BindingTakers();
    void Navigate(NavMove move, bool down);
    bool FocusTakesSubmit() const;

    World* world_;
    std::vector<Entry> entries_;
    std::vector<Entry> buttons_;  // the button entries again, for the passes over buttons
    std::map<int, Capture> captures_;

    // Scratch of the last pass; only valid until game code runs.
    std::vector<Node> nodes_;
    std::vector<int> roots_;
    std::unordered_map<const GameObject*, int> nodeOf_;
    std::vector<Item> items_;

    UiNavigator navigator_{*this};
    float stickX_ = 0, stickY_ = 0;  // last left-stick values, for navigation by the stick
    // Whether the last press of Enter / pad A went to the focus rather than to a binding.
    bool enterToFocus_ = false, padSubmitToFocus_ = false;
    // A key was held when key bindings last ran in full: some button may still hold it.
    bool keysHeldAtLastPass_ = false;
    // Some button may be held or touched: set as one takes a holder or a tap, cleared by a
    // sweep that finds none. While clear, a sweep has no button to look at.
    bool engaged_ = false;
};

}  // namespace ember
