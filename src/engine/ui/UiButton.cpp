/*
 * Tracks everything holding a button down as one list of holders, and turns its changes into press
 * and release events. Only the change from empty to one holder fires onPress, and only the change
 * back to empty fires onRelease, so overlapping inputs act as a single press. Drawing reads the
 * same state to choose colour and inset.
 */
#include "engine/ui/UiButton.hpp"

#include <algorithm>

#include "engine/ui/UiSystem.hpp"

namespace ember {

namespace {
Color Scaled(Color c, float f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255.0f, v * f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// The largest rect of the image's aspect that fits centred in `box`.
Rect Fit(const Image& image, Rect box) {
    if (image.Width() <= 0 || image.Height() <= 0 || box.w <= 0 || box.h <= 0) return box;
    // The tighter side sets the scale: a 64x32 image in a 40x40 box gets 0.625, so it is 40x20 and
    // sits 10 down.
    float scale = std::min(box.w / image.Width(), box.h / image.Height());
    float w = image.Width() * scale, h = image.Height() * scale;
    return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}
}  // namespace

void UiButton::SetBaseColor(Color normal) {
    normalColor = normal;
    pressedColor = Scaled(normal, 0.6f);
    // Weighted sum in tenths: {58, 86, 150} gives (174 + 516 + 150) / 10 = 84.
    std::uint8_t grey = static_cast<std::uint8_t>((normal.r * 3 + normal.g * 6 + normal.b) / 10);
    disabledColor = {grey, grey, grey, static_cast<std::uint8_t>(normal.a * 2 / 3)};
}

void UiButton::BindKey(Key key) {
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}

void UiButton::BindPadButton(GamepadButton button) {
    if (std::find(padButtons_.begin(), padButtons_.end(), button) == padButtons_.end())
        padButtons_.push_back(button);
}

void UiButton::BindPadAxis(GamepadAxis axis, float direction) {
    axes_.push_back({axis, direction});
}

int UiButton::AxisHolderId(const AxisBinding& binding) {
    // Gives the two directions of an axis different ids, so each can hold and release on its own.
    return static_cast<int>(binding.axis) * 2 + (binding.direction > 0 ? 1 : 0);
}

bool UiButton::HasHolder(Holder holder) const {
    return std::find(holders_.begin(), holders_.end(), holder) != holders_.end();
}

bool UiButton::AddHolder(Holder holder) {
    if (!interactable || !IsShown() || HasHolder(holder)) return false;
    // Stored before onPress runs, so the callback already sees the button as pressed.
    holders_.push_back(holder);
    if (UiSystem* system = System()) system->engaged_ = true;
    if (holders_.size() == 1 && onPress) {
        auto callback = onPress;  // the callback may reassign onPress
        callback();
    }
    return true;
}

void UiButton::RemoveHolder(Holder holder) {
    auto it = std::find(holders_.begin(), holders_.end(), holder);
    if (it == holders_.end()) return;
    // Interactable isn't checked here, so a button disabled while held still gets its release.
    holders_.erase(it);
    if (holders_.empty() && onRelease) {
        auto callback = onRelease;
        callback();
    }
}

void UiButton::ReleaseAll(bool fire) {
    tapCandidates_ = 0;
    if (holders_.empty()) return;
    // However many holders are dropped, onRelease runs at most once, and not at all without
    // `fire`.
    holders_.clear();
    if (fire && onRelease) {
        auto callback = onRelease;
        callback();
    }
}

void UiButton::Draw(Painter& painter, Rect screen) const {
    const bool down = interactable && LooksPressed();
    Color fill = !interactable ? disabledColor : down ? pressedColor : normalColor;
    Rect r = screen;
    if (down)
        r = {r.x + pressedInset, r.y + pressedInset, r.w - 2 * pressedInset,
             r.h - 2 * pressedInset};
    FillBox(painter, r, cornerRadius, fill);

    const float dim = interactable ? 1.0f : 0.5f;
    if (image) {
        // Padding comes off the already inset rect, so the icon shrinks with a pressed button.
        Rect box{r.x + imagePadding, r.y + imagePadding, r.w - 2 * imagePadding,
                 r.h - 2 * imagePadding};
        painter.DrawImage(*image, Fit(*image, box), WithAlpha({255, 255, 255, 255}, dim));
    }
    if (!label.empty())
        painter.DrawText(label, labelSize, r.Center(), TextAlign::Center,
                         WithAlpha(labelColor, dim));
}

}  // namespace ember
