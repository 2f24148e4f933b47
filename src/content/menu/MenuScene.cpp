/*
 * Assembles the full menu scene. The controller object is created first, because each screen
 * builder takes it by reference and stores its own widgets in it. The widgets then hang under one
 * backdrop canvas, while the sounds go under the controller's object. Registration only hands the
 * builder to the world under the scene's name.
 */
#include "content/menu/MenuScene.hpp"

#include <string>

#include "content/ads/AdsSetup.hpp"
#include "content/art/CoinPainter.hpp"
#include "content/fight/FightSounds.hpp"
#include "content/menu/MenuArt.hpp"
#include "content/menu/MenuScreens.hpp"
#include "content/menu/MenuSounds.hpp"
#include "content/menu/MenuWidgets.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/frontend/ButtonController.hpp"
#include "game/frontend/Unlocking.hpp"

namespace content {

using namespace ember;
using namespace menu_ui;
using game::ButtonController;

namespace {

std::shared_ptr<Image> Backdrop() {
    // Painted on the first call and kept in the static, so building the menu again reuses the same
    // picture.
    static const std::shared_ptr<Image> image = PaintMenuBackdrop(640, 360);
    return image;
}

// Music and effects get separate sources, since the song loops at its own volume and is flagged as
// music. The effects source gets no clip here; the controller receives the button and select clips
// beside it.
void AddAudio(World& world, ButtonController& bc) {
    auto& holder = world.CreateObject("MenuAudio", &bc.gameObject());
    auto& effects = world.CreateObject("AudioSource", &holder).AddComponent<AudioSource>();
    effects.volume = 0.8f;
    bc.audioSource = RefTo(effects);
    auto& song = world.CreateObject("MenuSongSource", &holder).AddComponent<AudioSource>();
    song.volume = 0.55f;
    song.loop = true;
    song.isMusic = true;
    song.clip = GetMenuSounds().music;
    bc.menuSongSource = RefTo(song);
    bc.buttonClip = GetFightSounds().button;
    bc.selectClip = GetMenuSounds().select;
}

// The coin balance, on top of every screen.
void AddCoinPill(World& world, GameObject& root, ButtonController& bc) {
    // The radius of 28 is half the height of 56, which rounds the ends into half circles.
    auto& pill = AddBox(world, "CoinPill", &root, {1064, 18, 196, 56}, {20, 22, 36, 230});
    pill.cornerRadius = 28;
    // Order 40 keeps the balance below dialogs (100) and the loading panel (200).
    pill.order = kTopBarOrder;
    pill.raycastTarget = false;
    auto& coin = AddWidget<UiImage>(world, "CoinIcon", {8, 6, 44, 44}, &pill.gameObject());
    coin.image = PaintCoin(64);
    coin.raycastTarget = false;
    auto& text = AddText(world, "ShopCoinsUIText", &pill.gameObject(), {58, 0, 126, 56},
                         game::CoinText(0), 28, TextAlign::Left, kGold);
    // The text starts at zero coins; this reference lets the controller replace it.
    bc.shopCoinsUIText = RefTo(text);
}

}  // namespace

void BuildMenuScene(World& world) {
    UiSystem::Install(world);
    EnsureAdManage(world);
    auto& controllerObject = world.CreateObject("ButtonController");
    auto& bc = controllerObject.AddComponent<ButtonController>();
    AddAudio(world, bc);

    auto& canvas = AddWidget<UiImage>(world, "MenuCanvas", Canvas::Bounds(), nullptr);
    canvas.image = Backdrop();
    GameObject& root = canvas.gameObject();

    BuildMainMenu(world, root, bc);
    BuildSelectScreen(world, root, bc);
    BuildShopScreen(world, root, bc);
    BuildStoryMap(world, root, bc);
    AddCoinPill(world, root, bc);
    BuildSettingsPanel(world, root, bc);
    BuildLoadingPanel(world, root, bc);
}

void RegisterMenuScene(World& world) {
    // The name is a string_view, which does not convert to a string implicitly.
    world.RegisterScene(std::string(kMenuScene), BuildMenuScene);
}

}  // namespace content
