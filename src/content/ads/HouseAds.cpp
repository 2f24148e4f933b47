/*
 * Builds both kinds of ad as fresh UI at each showing, under one layer object that is kept across
 * scene changes. Banner and full-screen ads draw their fighter from the same cursor, so showing
 * either moves the turn on for both. A banner's tap callback goes straight into its button, while
 * the full-screen ad's close callback waits in `onClose_` and is taken out before it is called, so
 * it runs once. Object handles record what is on screen, and an ad id ties a request to hide to
 * the right banner.
 */
#include "content/ads/HouseAds.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "content/DisplayNames.hpp"
#include "content/art/CoinPainter.hpp"
#include "content/art/FighterLook.hpp"
#include "content/art/FighterPainter.hpp"
#include "content/fight/FightWidgets.hpp"
#include "content/menu/MenuArt.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/Roster.hpp"

namespace content {

using namespace ember;
using fight_ui::AddText;
using fight_ui::AddWidget;

namespace {

constexpr Color kGold{255, 212, 96, 255};
constexpr Color kInk{255, 244, 230, 255};
constexpr Rect kBannerRect{320, 620, 640, 100};

std::string ShoutName(int fighter) {
    std::string name(DisplayName(fighter));
    // The lambda takes its character as unsigned because std::toupper does not accept negative
    // values, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// Capitals run about 0.68 of the font size wide: long names get a smaller font to fit.
float FittedSize(const std::string& text, float width, float largest) {
    // The length is at least 1, so empty text does not divide by zero. For a width of 300 and a
    // largest size of 32, 13 letters still get 32 (300 / 8.84 is 33.9), while 14 shrink to about
    // 31.5.
    const float fit = width / (0.68f * static_cast<float>(std::max<std::size_t>(1, text.size())));
    return std::min(largest, fit);
}

void AddAdTag(World& world, GameObject& parent, Rect rect) {
    auto& tag = AddWidget<UiImage>(world, "AdTag", rect, &parent);
    tag.color = {250, 196, 62, 255};
    tag.cornerRadius = 6;
    tag.raycastTarget = false;
    AddText(world, "AdTagText", &tag.gameObject(), {0, 0, rect.w, rect.h}, "AD", rect.h * 0.7f,
            TextAlign::Center, {40, 24, 8, 255})
        .shadow = false;
}

// The sizes follow from the coin: at 40, the text starts 48 to the right of `at` and its font size
// is 32.
void AddPrice(World& world, GameObject& parent, Vec2 at, float size, int fighter) {
    auto& coin = AddWidget<UiImage>(world, "OfferCoin", {at.x, at.y, size, size}, &parent);
    coin.image = PaintCoin(static_cast<int>(size));
    coin.raycastTarget = false;
    AddText(world, "OfferPrice", &parent, {at.x + size + 8, at.y, 220, size},
            fmt::format("x {}", game::FighterCost(fighter)), size * 0.8f, TextAlign::Left, kGold);
}

}  // namespace

GameObject& HouseAds::Layer() {
    // The layer is made on first use, and made again if the handle no longer resolves. Ads are
    // parented to it, so keeping it across scene changes keeps them too.
    if (GameObject* o = layer_.Get()) return *o;
    GameObject& layer = world_.CreateObject("AdLayer");
    world_.DontDestroyOnLoad(layer.Ref());
    layer_ = layer.Ref();
    return layer;
}

// A cursor of 0 means that no ad has been offered yet. The first start lies between 1 and 40, so
// it is chosen once and then counts up: at frame 85 it is 85 % 40 + 1 = 6, and the next offer uses
// 7.
int HouseAds::NextOffer() {
    std::vector<int> lockable;
    for (int n = 1; n <= game::kFighterCount; ++n)
        if (game::IsLockable(n)) lockable.push_back(n);
    // Where the turn starts varies with the moment of the first ad, not with the dice.
    if (offerCursor_ == 0) offerCursor_ = static_cast<int>(world_.time().frameCount % 40) + 1;
    // The cursor wraps around the list by remainder, so the list must not be empty: its size is
    // the divisor.
    offered_ = lockable[static_cast<std::size_t>(offerCursor_++) % lockable.size()];
    return offered_;
}

// A handle that no longer resolves counts as not shown, and so does an object that exists but is
// switched off.
bool HouseAds::BannerShown() const {
    const GameObject* o = banner_.Get();
    return o && o->ActiveSelf();
}

bool HouseAds::FullScreenShown() const {
    const GameObject* o = fullScreen_.Get();
    return o && o->ActiveSelf();
}

void HouseAds::ShowBanner(const std::string&, int adId, std::function<void()> onTap) {
    if (GameObject* old = banner_.Get()) world_.Destroy(old->Ref());
    bannerAd_ = adId;
    BuildBanner(NextOffer(), std::move(onTap));
}

void HouseAds::HideBanner(int adId) {
    // Only the current banner may be hidden. If ad 7 has replaced ad 6, a late request to hide 6
    // changes nothing.
    if (adId != bannerAd_) return;
    if (GameObject* o = banner_.Get()) world_.Destroy(o->Ref());
    banner_ = {};
    bannerAd_ = 0;
}

void HouseAds::BuildBanner(int fighter, std::function<void()> onTap) {
    auto& strip = AddWidget<UiButton>(world_, "AdBanner", kBannerRect, &Layer());
    strip.order = kBannerOrder;
    strip.SetBaseColor({74, 28, 40, 255});
    strip.cornerRadius = 14;
    strip.onRelease = std::move(onTap);
    strip.focusable = false;  // keys and pads move between the game's own buttons
    GameObject& s = strip.gameObject();

    auto& face = AddWidget<UiImage>(world_, "OfferFighter", {58, 8, 84, 84}, &s);
    face.image = FighterHeadArt(fighter);
    face.raycastTarget = false;
    const std::string name = ShoutName(fighter);
    AddText(world_, "OfferLine", &s, {156, 10, 300, 44}, name, FittedSize(name, 300, 32),
            TextAlign::Left, kInk);
    AddText(world_, "OfferSub", &s, {156, 52, 300, 36}, "Unlock now in the SHOP", 22,
            TextAlign::Left, {236, 200, 190, 255});
    AddPrice(world_, s, {470, 30}, 40, fighter);
    AddAdTag(world_, s, {10, 10, 40, 24});
    banner_ = s.Ref();
    world_.FlushAwake();
}

void HouseAds::ShowFullScreen(const std::string&, std::function<void()> onClose) {
    if (GameObject* old = fullScreen_.Get()) {
        // One at a time: the one on screen is closed first.
        world_.Destroy(old->Ref());
        if (auto done = std::exchange(onClose_, nullptr)) done();
    }
    // Stored after the previous callback has been taken out and run; stored any earlier, it would
    // overwrite that one, and the replaced ad would never report its closing.
    onClose_ = std::move(onClose);
    BuildFullScreen(NextOffer());
}

// The handle and `onClose_` are both cleared before the callback runs, so a callback that shows
// another ad starts from an empty state and its new callback is not wiped afterwards. With nothing
// on screen, this does nothing.
void HouseAds::CloseFullScreen() {
    if (GameObject* o = fullScreen_.Get()) world_.Destroy(o->Ref());
    fullScreen_ = {};
    if (auto done = std::exchange(onClose_, nullptr)) done();
}

void HouseAds::BuildFullScreen(int fighter) {
    // The backdrop takes every touch: nothing under a full-screen ad can be pressed.
    auto& back = AddWidget<UiImage>(world_, "AdFullScreen", Canvas::Bounds(), &Layer());
    back.color = {8, 6, 12, 235};
    // Higher than the banner's order, so a full-screen ad covers a banner that is still showing.
    back.order = kFullScreenOrder;
    GameObject& b = back.gameObject();

    const Rect card{200, 60, 880, 600};
    auto& panel = AddWidget<UiImage>(world_, "AdCard", card, &b);
    panel.color = {66, 24, 36, 255};
    panel.cornerRadius = 28;
    GameObject& p = panel.gameObject();
    auto& glow = AddWidget<UiImage>(world_, "AdGlow", {40, 130, 360, 360}, &p);
    glow.color = {140, 52, 40, 255};
    // Half the side, as on the close button below, which turns the square into a disc.
    glow.cornerRadius = 180;
    glow.raycastTarget = false;
    auto& hero = AddWidget<UiImage>(world_, "OfferFighter", {56, 110, 330, 360}, &p);
    // The painting is put off until the picture is needed, after this function has returned, so
    // the lambda holds a copy of the fighter number and no reference to a local.
    hero.image = Image::Deferred(kFighterFramePx.w, kFighterFramePx.h, [fighter] {
        return std::move(*PaintFighterFrame(LookFor(fighter), Pose::Charge, 0));
    });
    hero.raycastTarget = false;

    AddText(world_, "OfferTitle", &p, {0, 28, card.w, 64}, "NEW FIGHTER IN THE SHOP", 44,
            TextAlign::Center, kGold);
    const std::string name = ShoutName(fighter);
    AddText(world_, "OfferName", &p, {420, 170, 420, 80}, name, FittedSize(name, 420, 64),
            TextAlign::Left, kInk);
    AddText(world_, "OfferSub", &p, {420, 250, 420, 80},
            "Win fights, earn coins,\nthen make this fighter yours.", 28, TextAlign::Left,
            {236, 200, 190, 255});
    AddPrice(world_, p, {420, 360}, 64, fighter);
    AddText(world_, "OfferHint", &p, {0, 520, card.w, 50}, "Tap X to go back to the game", 24,
            TextAlign::Center, {200, 170, 170, 255});
    AddAdTag(world_, p, {24, 24, 52, 30});

    // Starts at 880 - 104 = 776 and ends at 864, which leaves 16 to the card's right edge, the
    // same as at the top.
    auto& close = AddWidget<UiButton>(world_, "AdClose", {card.w - 104, 16, 88, 88}, &p);
    close.SetBaseColor({30, 14, 20, 255});
    close.cornerRadius = 44;
    close.image = PaintCloseMark(64);
    close.imagePadding = 18;
    close.onRelease = [this] { CloseFullScreen(); };
    close.BindKey(Key::Escape);  // as a phone's Back closes a full-screen ad
    close.BindKey(Key::AppBack);
    close.BindPadButton(GamepadButton::East);
    fullScreen_ = b.Ref();
    world_.FlushAwake();
}

}  // namespace content
