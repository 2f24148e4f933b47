#pragma once

#include <optional>
#include <string_view>

namespace ember {

// Keyboard keys the game can read. Backends map their own key codes onto these.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    AppBack,  // a phone's Back key (AC Back)
    Count
};

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);  // "E", "Left", "F11", case-sensitive

}  // namespace ember
