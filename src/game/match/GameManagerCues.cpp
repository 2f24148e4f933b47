/*
 * Routes the fight's sound cues to audio sources through two helpers, PlayCue and StopCue. Several
 * cues share a source, so the clip is assigned again on each play. The sound switch is read from
 * the saved progress at each call, so a change counts from the next cue on.
 */
#include "engine/audio/AudioSource.hpp"
#include "game/data/GameState.hpp"
#include "game/data/SavedProgress.hpp"
#include "game/match/GameManager.hpp"

// The director's sound cues: each plays its clip from the start on its own source, and every
// one is silent while sound effects are switched off.

namespace ember::game {

namespace {

// The clip goes in before Play because the source may still hold another cue's clip: tick and horn
// both use audioSourceFCD. An unresolved source is skipped.
void PlayCue(bool soundOn, const ComponentRef<AudioSource>& source, const AudioClipPtr& clip) {
    if (!soundOn) return;
    if (AudioSource* s = source.Get()) {
        s->clip = clip;
        s->Play();
    }
}

void StopCue(bool soundOn, const ComponentRef<AudioSource>& source) {
    if (!soundOn) return;
    if (AudioSource* s = source.Get()) s->Stop();
}

}  // namespace

void GameManager::PlayButtonSoundF() {
    PlayCue(progress().soundOn, audioSourceF, buttonClipF);
}
void GameManager::PlayTickSoundF() {
    PlayCue(progress().soundOn, audioSourceFCD, countTickClipF);
}
void GameManager::PlayHornSoundF() {
    PlayCue(progress().soundOn, audioSourceFCD, countHornClipF);
}
// This cue and its FE twin play the same clip on different sources, so neither replaces the clip
// the other has set.
void GameManager::PlaySmallSoundF() {
    PlayCue(progress().soundOn, audioSourceFPP, smallBallClipF);
}
void GameManager::PlayBigSoundF() {
    PlayCue(progress().soundOn, audioSourceFPP, bigBallClipF);
}
void GameManager::PlayExSmallSoundF() {
    PlayCue(progress().soundOn, audioSourceFPP, expSmallClipF);
}
void GameManager::PlayExBigSoundF() {
    PlayCue(progress().soundOn, audioSourceFPP, expBigClipF);
}
void GameManager::PlayPunchSoundF() {
    PlayCue(progress().soundOn, audioSourceFPP, punchClipF);
}
void GameManager::PlaySmallSoundFE() {
    PlayCue(progress().soundOn, audioSourceFEP, smallBallClipF);
}
void GameManager::PlayBigSoundFE() {
    PlayCue(progress().soundOn, audioSourceFEP, bigBallClipF);
}
void GameManager::PlayExSmallSoundFE() {
    PlayCue(progress().soundOn, audioSourceFEP, expSmallClipF);
}
void GameManager::PlayExBigSoundFE() {
    PlayCue(progress().soundOn, audioSourceFEP, expBigClipF);
}
void GameManager::PlayPunchSoundFE() {
    PlayCue(progress().soundOn, audioSourceFEP, punchClipF);
}
void GameManager::PlayTeleportSoundF() {
    PlayCue(progress().soundOn, audioSourceFPT, whooshClipF);
}
void GameManager::PlayChargeSoundC() {
    PlayCue(progress().soundOn, audioSourceC, chargeClipC);
}
void GameManager::StopChargeSoundC() {
    StopCue(progress().soundOn, audioSourceC);
}
// PauseGame stops this source and later calls Play on it without setting a clip, so it relies on
// the one assigned here.
void GameManager::PlayChargeSoundEC() {
    PlayCue(progress().soundOn, audioSourceEC, chargeClipC);
}
void GameManager::StopChargeSoundEC() {
    StopCue(progress().soundOn, audioSourceEC);
}

}  // namespace ember::game
