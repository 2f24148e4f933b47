#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Key.hpp"
#include "engine/input/PointerSink.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/UiElement.hpp"

namespace ember {

// An on-screen button with press and release events; see UiSystem for how pointers, keys and
// pads hold it. A non-interactable button takes no new holders and looks dimmed; holders it
// had before still release it, so a held state never sticks.
class UiButton : public UiElement {
  public:
    bool interactable = true;
    std::function<void()> onPress;    // the first holder took the button
    std::function<void()> onRelease;  // the last holder let go
    // A pointer holding the button (not a tap candidate in a scroll view): called with its id
    // and place as it goes down, after onPress, and again each time it moves. Lets a button be
    // dragged about or serve as a slider's track.
    std::function<void(int pointerId, Vec2 refPos)> onDrag;
    // The mouse wheel turned over the button, in notches (positive away from the user). While
    // set, the wheel no longer reaches a scroll view around the button.
    std::function<void(float dy)> onWheel;

    Color normalColor{58, 86, 150, 255};
    Color pressedColor{34, 50, 92, 255};  // drawn inset by pressedInset
    Color disabledColor{80, 84, 92, 170};
    float cornerRadius = 12;
    float pressedInset = 3;

    std::string label;  // centred; none when empty
    float labelSize = 28;
    Color labelColor{255, 255, 255, 255};
    std::shared_ptr<Image> image;  // icon, fitted into the rect keeping its aspect
    float imagePadding = 8;

    // Keyboard and pad focus (UiNavigator): whether the focus can land here, whether this is
    // a back button that cancel presses, and whether a screen's focus starts here.
    bool focusable = true;
    bool cancel = false;
    bool defaultFocus = false;

    // Sets the normal colour and derives the pressed (darker) and disabled (grey) ones.
    void SetBaseColor(Color normal);

    // A key, pad button or pad axis holds the button exactly as a pointer does. An axis holds
    // while axis * direction passes the system's press threshold, until it drops below the
    // release threshold.
    void BindKey(Key key);
    void BindPadButton(GamepadButton button);
    void BindPadAxis(GamepadAxis axis, float direction);

    bool IsPressed() const { return !holders_.empty(); }
    // Pressed, or touched inside a scroll view and waiting to see if it is a tap.
    bool LooksPressed() const { return IsPressed() || tapCandidates_ > 0; }

    void Draw(Painter& painter, Rect screen) const override;
    UiButton* AsButton() override { return this; }

  private:
    friend class UiSystem;
    friend class UiNavigator;
    enum class HolderKind { Pointer, Key, PadButton, PadAxis };
    struct Holder {
        HolderKind kind;
        int id;
        friend bool operator==(Holder, Holder) = default;
    };
    struct AxisBinding {
        GamepadAxis axis;
        float direction;
        bool past = false;  // beyond the press threshold, waiting to drop below release
    };

    // True when taken; fires onPress for the first holder. Refused while hidden or not
    // interactable.
    bool AddHolder(Holder holder);
    // Fires onRelease when the last holder leaves; unknown holders are ignored.
    void RemoveHolder(Holder holder);
    void ReleaseAll(bool fire);
    bool HasHolder(Holder holder) const;
    static int AxisHolderId(const AxisBinding& binding);

    std::vector<Holder> holders_;
    int tapCandidates_ = 0;
    std::vector<Key> keys_;
    std::vector<GamepadButton> padButtons_;
    std::vector<AxisBinding> axes_;
};

}  // namespace ember
