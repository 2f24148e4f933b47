#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/render/Painter.hpp"

namespace ember {

class UiButton;
class UiScrollView;
class UiSystem;

// Base of every widget. `rect` is in reference pixels, relative to the origin of the nearest
// ancestor object that has a UiElement (its first one), or to the canvas when there is none.
// A widget is drawn and hit-tested only while its object is active in the hierarchy, so a
// panel and everything under it is shown and hidden with SetActive. A disabled component
// (enabled = false) hides only itself; its children still draw.
//
// Draw order: parents before children; siblings by `order`, then by creation. Pointer hit
// testing runs the other way, topmost first, and any raycastTarget under the pointer takes
// the press (an overlay with raycastTarget blocks what lies under it).
//
// Widgets register with the world's UiSystem in Awake (installing it when needed) and leave
// it in OnDestroy; subclasses overriding either must call the base.
class UiElement : public Component {
  public:
    UiElement();
    ~UiElement() override;

    Rect rect;
    bool raycastTarget = true;
    int order = 0;

    // Rect on the canvas, with parents' origins and scroll offsets applied.
    Rect ScreenRect() const;
    // First UiElement of the nearest ancestor object that has one; nullptr at the root.
    UiElement* UiParent() const;
    // Active in the hierarchy, enabled and not being destroyed.
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

    // Draws this widget alone (children are drawn by the system) at its screen rect.
    virtual void Draw(Painter& /*painter*/, Rect /*screen*/) const {}
    // Added to the children's origin; a scroll view moves its content with it.
    virtual Vec2 ChildOffset() const { return {}; }
    virtual UiButton* AsButton() { return nullptr; }
    virtual UiScrollView* AsScrollView() { return nullptr; }

    // Breaks ties in draw order: increases with every widget made in the process.
    std::uint64_t CreationSerial() const { return serial_; }

  protected:
    // A rounded fill when radius > 0 (limited to half the shorter side), else a plain one.
    static void FillBox(Painter& painter, Rect r, float radius, Color c);
    static float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN reads 0
    static Color WithAlpha(Color c, float factor);
    UiSystem* System() const { return system_; }  // null while unregistered

  private:
    friend class UiSystem;
    UiSystem* system_ = nullptr;  // set while registered
    std::uint64_t serial_;
};

}  // namespace ember
