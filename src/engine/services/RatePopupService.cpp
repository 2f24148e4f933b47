/*
 * Decides from counters in the store whether to ask the player for a rating, builds the popup and
 * records the answer. RecordLaunch and RecordWin feed the counters, ShowRatePopup tests them and
 * calls Build, and the buttons end in Choose, which writes the answer before removing the popup.
 * popup_ refers to the cover widget and is what tells whether the popup is up. RecordLaunch has to
 * run before ShowRatePopup for the current launch to count.
 */
#include "engine/services/RatePopupService.hpp"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/store/StoreService.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"

namespace ember {

namespace {

// These numbers are saved under kAnswerKey, so changing them would change the meaning of stored
// answers. 0 is taken: Read returns it for a missing key, and ConditionsHold treats it as
// unanswered.
constexpr int kAnswerRated = 1;
constexpr int kAnswerDeclined = 2;
// Centred on (640, 360): 340 + 600 / 2 and 170 + 380 / 2.
constexpr Rect kBox{340, 170, 600, 380};

bool OpenWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    // Choose ignores the returned value, so this warning is the only trace of a page that did not
    // open.
    spdlog::warn("could not open {}: {}", url, SDL_GetError());
    return false;
}

template <class T>
T& AddWidget(World& world, const char* name, Rect rect, GameObject* parent) {
    auto& widget = world.CreateObject(name, parent).AddComponent<T>();
    widget.rect = rect;
    return widget;
}

}  // namespace

RatePopupService::RatePopupService(World& world, RatePopupSettings settings, RatePopupLook look,
                                   UrlOpener opener)
    : world_(&world),
      settings_(std::move(settings)),
      look_(std::move(look)),
      opener_(opener ? std::move(opener) : UrlOpener(OpenWithSdl)) {}

RatePopupService& RatePopupService::Install(World& world, RatePopupSettings settings,
                                            RatePopupLook look, UrlOpener opener) {
    // A second call keeps the first call's settings, look and opener and drops its own.
    if (auto* existing = world.GetSystem<RatePopupService>()) return *existing;
    return world.AddSystem<RatePopupService>(world, std::move(settings), std::move(look),
                                             std::move(opener));
}

// A missing service and a missing key both read as 0, which callers take as no launches, no wins,
// no answer or no postponement.
int RatePopupService::Read(const char* key) const {
    auto* service = world_->GetSystem<StoreService>();
    if (!service || !service->store().HasKey(key)) return 0;
    return service->store().GetInt(key);
}

void RatePopupService::Write(const char* key, int value) {
    if (auto* service = world_->GetSystem<StoreService>()) {
        service->store().SetInt(key, value);
        service->store().Save();
    }
}

void RatePopupService::RecordLaunch() {
    Write(kLaunchesKey, Read(kLaunchesKey) + 1);
}

void RatePopupService::RecordWin() {
    // Only the first few matter; a stored count stops growing there.
    int wins = Read(kWinsKey);
    // With winsBeforeShow at 1 the count goes from 0 to 1 and later wins write nothing. If the
    // setting is raised to 3, counting resumes from 1.
    if (wins < settings_.winsBeforeShow) Write(kWinsKey, wins + 1);
}

bool RatePopupService::ConditionsHold() const {
    // The service is tested separately because Read gives 0 without one, which thresholds of 0
    // would accept.
    if (!world_->GetSystem<StoreService>() || Read(kAnswerKey) != 0) return false;
    int launches = Read(kLaunchesKey);
    if (launches < settings_.launchesBeforeShow) return false;
    if (Read(kWinsKey) < settings_.winsBeforeShow) return false;
    int laterAt = Read(kLaterKey);
    // With the defaults, "later" at launch 3 stores 3, so the popup may return at launch 3 + 3 =
    // 6.
    return laterAt == 0 || launches >= laterAt + settings_.launchesAfterLater;
}

bool RatePopupService::ShowRatePopup() {
    // Tested first because shownThisLaunch_ is already set while the popup is up. Once the popup
    // is gone, that flag refuses another for the lifetime of this service.
    if (IsShowing()) return true;
    if (shownThisLaunch_ || !ConditionsHold()) return false;
    shownThisLaunch_ = true;
    Build();
    spdlog::info("rate popup shown");
    return true;
}

void RatePopupService::Choose(Choice choice) {
    if (!IsShowing()) return;
    switch (choice) {
        case Choice::Rate:
            // Written before the opener runs, so the answer stands even when url is empty or the
            // page does not open.
            Write(kAnswerKey, kAnswerRated);
            if (!settings_.url.empty()) opener_(settings_.url);
            break;
        case Choice::Later:
            Write(kLaterKey, Read(kLaunchesKey));
            break;
        case Choice::Never:
            Write(kAnswerKey, kAnswerDeclined);
            break;
    }
    world_->Destroy(popup_);
    // Makes IsShowing false at once, so another Choose cannot overwrite the answer.
    popup_.Reset();
}

void RatePopupService::Build() {
    World& w = *world_;
    // The cover blocks the screen behind the box.
    auto& cover = AddWidget<UiImage>(w, "RatePopup", Canvas::Bounds(), nullptr);
    cover.color = look_.cover;
    cover.order = settings_.order;
    popup_ = cover.gameObject().Ref();

    auto& box = AddWidget<UiImage>(w, "RatePopupBox", kBox, &cover.gameObject());
    box.color = look_.box;
    box.cornerRadius = 22;
    GameObject* b = &box.gameObject();

    auto text = [&](const char* name, Rect r, const std::string& s, float size, Color c) {
        auto& t = AddWidget<UiText>(w, name, r, b);
        t.text = s;
        t.fontSize = size;
        t.color = c;
        t.align = TextAlign::Center;
        t.shadow = true;
    };
    text("RatePopupTitle", {20, 24, kBox.w - 40, 60}, look_.title, 44, look_.titleColor);
    text("RatePopupText", {20, 96, kBox.w - 40, 80}, look_.message, 26, look_.textColor);
    // Stars say what the popup is about at a glance.
    text("RatePopupStars", {20, 170, kBox.w - 40, 50}, "\u2605 \u2605 \u2605 \u2605 \u2605", 40,
         look_.titleColor);

    auto button = [&](const char* name, Rect r, const std::string& label, Color c, Choice choice) {
        auto& btn = AddWidget<UiButton>(w, name, r, b);
        btn.label = label;
        btn.labelSize = 26;
        btn.cornerRadius = 16;
        btn.SetBaseColor(c);
        // onPress outlives Build, so choice is captured by value; a reference to it would dangle.
        btn.onPress = [this, choice] { Choose(choice); };
        return &btn;
    };
    // The buttons span x from 30 to 200, 215 to 385 and 400 to 570 in the 600-wide box: gaps of 15
    // and margins of 30.
    UiButton* rate =
        button("RatePopupRate", {30, 250, 170, 92}, look_.rateLabel, look_.rateColor, Choice::Rate);
    UiButton* later = button("RatePopupLater", {215, 250, 170, 92}, look_.laterLabel,
                             look_.otherColor, Choice::Later);
    button("RatePopupNever", {400, 250, 170, 92}, look_.neverLabel, look_.otherColor,
           Choice::Never);
    // Keys and pads reach it through the UI's focus: the focus starts on "rate", and a back
    // key means "later".
    rate->defaultFocus = true;
    later->cancel = true;
    w.FlushAwake();
}

}  // namespace ember
