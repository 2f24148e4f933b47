/*
 * Drives fights frame by frame for the tests that derive from this fixture. Key requests are
 * queued rather than applied, and Step feeds them to the world's input at the start of a frame,
 * before key bindings and the world step see them. StartFight has to come first, since the finders
 * look for tagged objects that exist once the fight scene is loaded.
 */
#include "FightFixture.hpp"

#include "content/fight/FirstFightHint.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Roster.hpp"
#include "game/fight/Enemy.hpp"
#include "game/fight/Player.hpp"
#include "game/match/GameManager.hpp"
#include "support/ContentWorld.hpp"
#include "support/TestDir.hpp"

using namespace ember;
using namespace ember::game;

FightFixture::FightFixture() {
    storeDir = test::FreshTestDir("ember-fight");
    test::InstallContentWorld(world, storeDir);
    // These fights are about the rules: the store has been through its first fight.
    progress.SetInt(content::FirstFightHint::kSeenKey, 1);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
FightFixture::~FightFixture() {
    std::error_code ec;
    std::filesystem::remove_all(storeDir, ec);
}

// A failed ASSERT returns from this function alone; the calling test carries on.
void FightFixture::StartFight(int mode, int heroIndex, int enemyIndex) {
    selection.mode = mode;
    selection.chosenHero = heroIndex;
    selection.chosenEnemy = enemyIndex;
    fight.theHero = PowerRank(heroIndex);
    fight.theEnemy = PowerRank(enemyIndex);
    ASSERT_TRUE(world.LoadScene("FightScene"));
    Step();
}

// The cap of 600 frames, 10 seconds at kFrame, turns an endless countdown into a failure instead
// of a hang.
void FightFixture::SkipCountdown() {
    for (int i = 0; i < 600 && fight.gameStart; ++i) Step();
    ASSERT_FALSE(fight.gameStart) << "the countdown never ended";
}

void FightFixture::FreezeEnemy() {
    GameObject* e = world.FindWithTag("Enemy");
    ASSERT_NE(e, nullptr);
    e->GetComponent<Enemy>()->enabled = false;
    e->GetComponent<Animator>()->enabled = false;
}

void FightFixture::Step(int frames) {
    auto* ui = world.GetSystem<UiSystem>();
    for (int f = 0; f < frames; ++f) {
        world.input().BeginFrame();
        // Changes apply in queue order. One with delay 0 fires now and drops to -1, which the
        // erase below removes; delay 1 drops to 0 and fires in the next frame.
        for (auto& change : keyChanges_)
            if (change.delay-- == 0) world.input().SetKey(change.key, change.down);
        std::erase_if(keyChanges_, [](const KeyChange& c) { return c.delay < 0; });
        if (ui) ui->ProcessKeyBindings(world);
        world.Step(kFrame);
    }
}

// Adding 0.5 rounds to the nearest frame: 0.5 seconds gives 30, even if the float quotient lands
// just under it and would truncate to 29.
void FightFixture::StepSeconds(float seconds) {
    Step(static_cast<int>(seconds / kFrame + 0.5f));
}

void FightFixture::HoldKey(Key key) {
    keyChanges_.push_back({key, true, 0});
}
void FightFixture::ReleaseKey(Key key) {
    keyChanges_.push_back({key, false, 0});
}
void FightFixture::TapKey(Key key) {
    keyChanges_.push_back({key, true, 0});
    keyChanges_.push_back({key, false, 1});
}

Player* FightFixture::Hero() const {
    GameObject* o = world.FindWithTag("Player");
    return o ? o->GetComponent<Player>() : nullptr;
}

Enemy* FightFixture::Opponent() const {
    GameObject* o = world.FindWithTag("Enemy");
    return o ? o->GetComponent<Enemy>() : nullptr;
}

GameManager* FightFixture::Director() const {
    GameObject* o = world.FindWithTag("GameManage");
    return o ? o->GetComponent<GameManager>() : nullptr;
}

Animator* FightFixture::HeroAnimator() const {
    GameObject* o = world.FindWithTag("Player");
    return o ? o->GetComponent<Animator>() : nullptr;
}

Animator* FightFixture::EnemyAnimator() const {
    GameObject* o = world.FindWithTag("Enemy");
    return o ? o->GetComponent<Animator>() : nullptr;
}
