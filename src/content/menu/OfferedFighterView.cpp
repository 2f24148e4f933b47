/*
 * Draws the head and name of the fighter in the controller's buyCharNum, which is read afresh on
 * each update and draw, so a changed offer needs no notice.
 */
#include "content/menu/OfferedFighterView.hpp"

#include <algorithm>
#include <string>

#include "content/DisplayNames.hpp"
#include "content/menu/MenuArt.hpp"
#include "game/data/Roster.hpp"
#include "game/frontend/ButtonController.hpp"

namespace content {

namespace game = ember::game;

// Returns 0 when the controller is gone or its number is not in the roster.
int OfferedFighterView::Offered() const {
    const auto* bc = controller.Get();
    return bc && game::FindFighter(bc->buyCharNum) ? bc->buyCharNum : 0;
}

void OfferedFighterView::Update() {
    if (ember::UiText* t = nameText.Get()) t->SetText(std::string(DisplayName(Offered())));
}

void OfferedFighterView::Draw(ember::Painter& painter, ember::Rect screen) const {
    const int n = Offered();
    if (n == 0) return;
    // The head is fetched only when the number changes. Holding it here keeps it alive, since the
    // art cache has only weak pointers.
    if (paintedFor_ != n) {
        head_ = FighterHeadArt(n);
        paintedFor_ = n;
    }
    // The largest centred square: an area of 120 by 80 gives a side of 80, drawn 20 in from the
    // left.
    const float side = std::min(screen.w, screen.h);
    painter.DrawImage(
        *head_, {screen.x + (screen.w - side) / 2, screen.y + (screen.h - side) / 2, side, side},
        {255, 255, 255, 255});
}

}  // namespace content
