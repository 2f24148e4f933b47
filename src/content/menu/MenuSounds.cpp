#include "content/menu/MenuSounds.hpp"

#include <array>
#include <vector>

#include "engine/audio/Synth.hpp"

namespace content {

using namespace ember::synth;
using ember::AudioClip;
using ember::AudioClipPtr;

namespace {

// A bright two-note chime: the pick of a fighter.
constexpr float kSelectUpAt = 0.06f, kSelectUpLength = 0.26f;  // the longest of its notes
std::vector<float> MakeSelect() {
    Signal s = Tone(Wave::Triangle, NoteHz(84), 0.22f);
    ApplyEnvelope(s, {0.003f, 0.06f, 0.35f, 0.12f});
    Signal up = Tone(Wave::Sine, NoteHz(91), kSelectUpLength);
    ApplyEnvelope(up, {0.003f, 0.08f, 0.3f, 0.15f});
    MixInto(s, up, 0.8f, SampleCount(kSelectUpAt));
    Signal sparkle = Tone(Wave::Sine, NoteHz(103), 0.12f);
    ApplyEnvelope(sparkle, {0.002f, 0.03f, 0.2f, 0.08f});
    MixInto(s, sparkle, 0.25f, SampleCount(0.08f));
    Normalize(s, 0.7f);
    return s;
}

// A slow, warm loop of four pad chords with a plucked arpeggio over them: calm, so the menus
// feel like a place to rest between fights.
constexpr float kBeat = 0.5f;  // 120 bpm
constexpr int kBeatsPerChord = 8;
constexpr int kMusicChords = 4;
std::vector<float> MakeMusic() {
    struct Chord {
        std::array<int, 4> notes;
    };
    constexpr std::array<Chord, kMusicChords> kChords = {{{{57, 60, 64, 67}},    // A minor 7
                                                          {{53, 57, 60, 64}},    // F major 7
                                                          {{55, 59, 62, 67}},    // G
                                                          {{52, 55, 59, 64}}}};  // E minor
    const int chordSamples = SampleCount(kBeat * kBeatsPerChord);
    Signal loop(static_cast<std::size_t>(chordSamples * kChords.size()), 0.0f);
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const int at = static_cast<int>(c) * chordSamples;
        for (int note : kChords[c].notes) {
            Signal pad = Tone(Wave::Saw, NoteHz(note - 12), kBeat * kBeatsPerChord);
            LowPass(pad, 700);
            ApplyEnvelope(pad, {0.6f, 0.5f, 0.8f, 0.9f});
            MixInto(loop, pad, 0.12f, at);
        }
        Signal bass = Tone(Wave::Sine, NoteHz(kChords[c].notes[0] - 24), kBeat * kBeatsPerChord);
        ApplyEnvelope(bass, {0.05f, 0.3f, 0.7f, 0.5f});
        MixInto(loop, bass, 0.35f, at);
        constexpr std::array<int, 8> kArp = {0, 2, 1, 3, 2, 1, 3, 2};
        for (int b = 0; b < kBeatsPerChord; ++b) {
            const int note =
                kChords[c].notes[static_cast<std::size_t>(kArp[static_cast<std::size_t>(b)])] + 12;
            Signal pluck = Tone(Wave::Triangle, NoteHz(note), kBeat * 0.9f);
            ApplyEnvelope(pluck, {0.004f, 0.15f, 0.15f, 0.3f});
            MixInto(loop, pluck, 0.16f, at + SampleCount(kBeat * b));
        }
    }
    Normalize(loop, 0.6f);
    return loop;
}

}  // namespace

const MenuSounds& GetMenuSounds() {
    // Lazy: lengths now, samples when a device first plays them (the menu is the first screen).
    static const MenuSounds sounds{
        AudioClip::MakeLazy("menu_select", SampleCount(kSelectUpAt) + SampleCount(kSelectUpLength),
                            MakeSelect),
        AudioClip::MakeLazy("menu_music", kMusicChords * SampleCount(kBeat * kBeatsPerChord),
                            MakeMusic)};
    return sounds;
}

}  // namespace content
