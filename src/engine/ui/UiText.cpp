/*
 * Walks the text one line at a time without copying it: each line goes to the painter as a view
 * into the string, at an x anchor picked by the alignment and a y that steps down per line.
 */
#include "engine/ui/UiText.hpp"

#include <string_view>

namespace ember {

namespace {
constexpr float kLineSpacing = 1.2f;  // line height in font sizes
constexpr float kShadowOffset = 2;
}  // namespace

void UiText::Draw(Painter& painter, Rect screen) const {
    if (text.empty() || color.a == 0) return;
    std::string_view all = text;
    int lines = 1;
    for (char ch : all) lines += ch == '\n';

    float x = screen.x;
    if (align == TextAlign::Center) x = screen.x + screen.w * 0.5f;
    if (align == TextAlign::Right) x = screen.x + screen.w;
    const float lineHeight = fontSize * kLineSpacing;
    // Centres the block as a whole: three lines at font size 20 are 24 apart, so the first y lies
    // 24 above the middle.
    float y = screen.y + screen.h * 0.5f - lineHeight * static_cast<float>(lines - 1) * 0.5f;
    const Color shade{0, 0, 0, static_cast<std::uint8_t>(color.a * 3 / 4)};

    while (true) {
        std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        // An empty line draws nothing but still advances y below, so blank lines keep their
        // height.
        if (!line.empty()) {
            if (shadow)
                painter.DrawText(line, fontSize, {x + kShadowOffset, y + kShadowOffset}, align,
                                 shade);
            painter.DrawText(line, fontSize, {x, y}, align, color);
        }
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
        y += lineHeight;
    }
}

}  // namespace ember
