/*
 * Plays whole runs of a program against one store file and checks when the rating popup may
 * appear. Launch replaces the world but keeps the file, so whatever is remembered between launches
 * must have gone through the store. A test then asks with ShowRatePopup, answers through real UI
 * input, and looks at the stored keys and the recorded pages. The popup needs a third launch and a
 * won fight, comes once per launch, and stops for good after a yes or a no.
 */
#include "engine/services/RatePopupService.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ember {
namespace {

namespace fs = std::filesystem;
using Choice = RatePopupService::Choice;

// Every launch is a fresh world over the same store file, as a new run of the program is.
class RatePopupTest : public ::testing::Test {
  public:
    // The process id and the test name keep parallel runs apart. The fixture is built while its
    // test is current, so the test info is available here.
    fs::path dir = fs::temp_directory_path() /
                   ("ember-rate-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> opened;
    std::unique_ptr<World> world;
    RatePopupService* popup = nullptr;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }

    void Launch() {
        // The old world goes first, so that its store is closed before the next one opens the same
        // file.
        world.reset();
        world = std::make_unique<World>();
        UiSystem::Install(*world);
        world->AddSystem<StoreService>(Store::Open(dir / "progress.db"));
        RatePopupSettings settings;
        settings.url = "https://example.invalid/ember-duel";
        // Records the page instead of opening it.
        popup = &RatePopupService::Install(*world, settings, {}, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Counted once per Launch, so the calls to Launch in a test are its launch numbers.
        popup->RecordLaunch();
        world->Step(1.0f / 60);
    }

    // Taps a widget of the popup by its object name through the UI, as a finger would.
    void Tap(const char* name) {
        GameObject* o = world->Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->GetComponent<UiButton>();
        ASSERT_NE(button, nullptr);
        auto& ui = *world->GetSystem<UiSystem>();
        Vec2 at = button->ScreenRect().Center();
        // Checked before the tap, so a covered button fails here and not later as a missing
        // answer.
        ASSERT_EQ(ui.HitTest(at), button) << "something covers " << name;
        ui.PointerDown(1, at);
        ui.PointerUp(1, at);
        world->Step(1.0f / 60);
    }

    int Stored(const char* key) {
        Store& s = world->GetSystem<StoreService>()->store();
        // -1 stands for a key that was never stored, which GetInt alone would report as 0.
        return s.HasKey(key) ? s.GetInt(key) : -1;
    }
};

TEST_F(RatePopupTest, AppearsFromTheThirdLaunchOnceAFightWasWon) {
    // Each step: launch (L) or win (W), then a menu start asking for the popup.
    struct Step {
        char event;
        bool shown;
    };
    const std::vector<Step> steps = {
        {'L', false},
        {'W', false},  // first launch, a won fight
        {'L', false},  // second launch
        {'L', true},   // third launch: both conditions hold
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].event == 'L') Launch();
        if (steps[i].event == 'W') popup->RecordWin();
        EXPECT_EQ(popup->ShowRatePopup(), steps[i].shown) << "step " << i;
        // The world is searched too, so the return value cannot claim a popup that is not there.
        EXPECT_EQ(world->Find("RatePopup") != nullptr, steps[i].shown) << "step " << i;
    }
}

TEST_F(RatePopupTest, WaitsForTheFirstWinAndThenShowsOncePerLaunch) {
    // Four launches are past the limit of three, so only the missing win can hold the popup back.
    // The refused request must not use up this launch's one showing.
    for (int i = 0; i < 4; ++i) Launch();
    EXPECT_FALSE(popup->ShowRatePopup()) << "no fight won yet";
    popup->RecordWin();
    EXPECT_TRUE(popup->ShowRatePopup()) << "the next menu start of the same launch";
    Tap("RatePopupLater");
    EXPECT_FALSE(popup->IsShowing());
    popup->RecordWin();
    EXPECT_FALSE(popup->ShowRatePopup()) << "not again in this launch";
}

TEST_F(RatePopupTest, RateOpensThePageOnceAndEndsThePopupForGood) {
    Launch();
    popup->RecordWin();
    Launch();
    Launch();
    ASSERT_TRUE(popup->ShowRatePopup());
    Tap("RatePopupRate");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/ember-duel"});
    EXPECT_EQ(Stored(RatePopupService::kAnswerKey), 1);
    EXPECT_EQ(world->Find("RatePopup"), nullptr) << "the popup closes";
    // Both conditions hold again in each of these launches, so only the stored answer can keep the
    // popup away.
    for (int i = 0; i < 5; ++i) {
        Launch();
        popup->RecordWin();
        EXPECT_FALSE(popup->ShowRatePopup()) << "launch " << i;
    }
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatePopupTest, NoThanksNeverShowsAgainAndOpensNothing) {
    Launch();
    popup->RecordWin();
    Launch();
    Launch();
    ASSERT_TRUE(popup->ShowRatePopup());
    Tap("RatePopupNever");
    // A refusal is stored as 2 and a rating as 1, and both end the asking.
    EXPECT_EQ(Stored(RatePopupService::kAnswerKey), 2);
    for (int i = 0; i < 5; ++i) {
        Launch();
        EXPECT_FALSE(popup->ShowRatePopup());
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePopupTest, LaterWaitsThreeMoreLaunches) {
    Launch();
    popup->RecordWin();
    Launch();
    Launch();  // launch 3
    ASSERT_TRUE(popup->ShowRatePopup());
    Tap("RatePopupLater");
    EXPECT_FALSE(Stored(RatePopupService::kAnswerKey) > 0) << "later is not an answer";
    // Later was chosen at launch 3, so the popup is due again at 3 + 3 = 6.
    const std::vector<bool> shownAtLaunch = {false, false, true};  // launches 4, 5, 6
    for (size_t i = 0; i < shownAtLaunch.size(); ++i) {
        Launch();
        EXPECT_EQ(popup->ShowRatePopup(), shownAtLaunch[i]) << "launch " << i + 4;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePopupTest, KeysAnswerItAndASceneChangeTakesItAwayUnanswered) {
    Launch();
    popup->RecordWin();
    Launch();
    Launch();
    world->RegisterScene("Other", [](World&) {});
    auto& under = world->CreateObject("Under").AddComponent<UiButton>();
    // Spans the whole 1280 by 720 area, so the point (100, 100) would hit this button if the popup
    // had no cover.
    under.rect = {0, 0, 1280, 720};
    world->FlushAwake();
    ASSERT_TRUE(popup->ShowRatePopup());
    EXPECT_NE(world->GetSystem<UiSystem>()->HitTest({100, 100}), &under) << "the cover blocks";
    world->LoadScene("Other");
    world->Step(1.0f / 60);
    EXPECT_FALSE(popup->IsShowing());
    // Neither answer was stored: losing the popup to a scene change does not count as a choice.
    EXPECT_EQ(Stored(RatePopupService::kAnswerKey), -1);

    Launch();  // unanswered, so the next launch asks again
    ASSERT_TRUE(popup->ShowRatePopup());
    auto key = [&](Key k) {
        // Press and release each get a frame of their own, and BeginFrame comes before the key
        // changes so that the UI sees each as new.
        for (bool down : {true, false}) {
            world->input().BeginFrame();
            world->input().SetKey(k, down);
            world->GetSystem<UiSystem>()->ProcessKeyBindings(*world);
            world->Step(1.0f / 60);
        }
    };
    key(Key::Escape);  // a back key means later
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(Stored(RatePopupService::kAnswerKey), -1);
    // The launch at which later was chosen: three at the start and one after the scene change.
    EXPECT_EQ(Stored(RatePopupService::kLaterKey), 4);

    // Launches 5, 6 and 7, which is three after the stored 4.
    for (int i = 0; i < 3; ++i) Launch();
    ASSERT_TRUE(popup->ShowRatePopup());
    key(Key::Enter);  // shows the focus, on "rate"
    EXPECT_TRUE(opened.empty());
    key(Key::Enter);
    EXPECT_EQ(opened.size(), 1u) << "Enter rates";
    EXPECT_FALSE(popup->IsShowing());
}

}  // namespace
}  // namespace ember
