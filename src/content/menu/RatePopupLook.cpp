/*
 * Fills in the popup's five texts and leaves every other field of the look at its default.
 */
#include "content/menu/RatePopupLook.hpp"

namespace content {

ember::RatePopupLook GameRatePopupLook() {
    ember::RatePopupLook look;
    look.title = "Enjoying Ember Duel?";
    look.message = "Rate the game and tell us what you think.\nIt only takes a moment.";
    look.rateLabel = "RATE";
    look.laterLabel = "LATER";
    look.neverLabel = "NO, THANKS";
    return look;
}

}  // namespace content
