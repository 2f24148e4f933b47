#include "content/fight/FightSounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Synth.hpp"

namespace content {

using ember::AudioClip;
using ember::AudioClipPtr;
using namespace ember::synth;

namespace {

constexpr float kPeak = 0.89f;  // about -1 dBFS: loud, with headroom for the mixer

// --- Shaping helpers -----------------------------------------------------------------------

// The level falls by a factor e every tau seconds: how struck things die away.
void Decay(Signal& s, float tau) {
    const double k = std::exp(-1.0 / (static_cast<double>(tau) * kSampleRate));
    double g = 1;
    for (float& v : s) {
        v = static_cast<float>(v * g);
        g *= k;
    }
}

void FadeIn(Signal& s, float seconds) {
    const int n = std::min(static_cast<int>(s.size()), SampleCount(seconds));
    for (int i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// A hit: a click-free onset, an exponential decay, silence at the end.
Signal Struck(Signal s, float tau, float fadeOut = 0.01f) {
    FadeIn(s, 0.001f);
    Decay(s, tau);
    FadeOut(s, fadeOut);
    return s;
}

Signal Normalized(Signal s) {
    Normalize(s, 1);
    return s;
}

Signal BandNoise(float seconds, float lowHz, float highHz, std::uint32_t seed) {
    Signal s = Noise(seconds, kSampleRate, seed);
    HighPass(s, lowHz);
    LowPass(s, highHz);
    return Normalized(std::move(s));
}

Signal NoiseSweep(float startHz, float endHz, float seconds, std::uint32_t seed) {
    return Sweep(Wave::Noise, startHz, endHz, seconds, Curve::Exponential, kSampleRate, seed);
}

// Rounds the peaks like SoftClip, with a rational stand-in for tanh (within 2 %): the music's
// million samples are saturated in a fraction of the time.
void Saturate(Signal& s, float drive) {
    for (float& v : s) {
        const float x = std::clamp(drive * v, -3.0f, 3.0f);
        v = x * (27 + x * x) / (27 + 9 * x * x);
    }
}

Signal Finish(Signal s, float peak = kPeak) {
    Normalize(s, peak);
    return s;
}

// --- Interface and countdown ---------------------------------------------------------------

constexpr float kButtonLength = 0.07f;
Signal MakeButton() {
    Signal s = Struck(Sweep(Wave::Sine, 2400, 1500, kButtonLength), 0.012f);
    MixInto(s, Struck(Tone(Wave::Triangle, 950, kButtonLength), 0.02f), 0.45f);
    MixInto(s, Struck(BandNoise(0.012f, 3000, 9000, 11), 0.002f, 0.002f), 0.5f);
    return Finish(std::move(s), 0.8f);
}

// A wood block: a dull body with one inharmonic overtone and a dry knock.
constexpr float kTickLength = 0.14f;
Signal MakeTick() {
    Signal s = Struck(Sweep(Wave::Sine, 980, 860, kTickLength), 0.028f);
    MixInto(s, Struck(Tone(Wave::Sine, 2310, kTickLength), 0.009f), 0.4f);
    MixInto(s, Struck(BandNoise(0.02f, 1500, 6000, 21), 0.003f, 0.003f), 0.6f);
    return Finish(std::move(s));
}

// Detuned saws, darkened and pushed into saturation like a blown brass section.
Signal Brass(const std::vector<int>& notes, float seconds, const Adsr& env) {
    Signal s = Silence(seconds);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float hz = NoteHz(notes[i]);
        const float detune = i % 2 ? 1.004f : 0.996f;
        MixInto(s, Tone(Wave::Saw, hz * detune, seconds), 1.0f);
        MixInto(s, Tone(Wave::Saw, hz / detune, seconds), 0.6f);
    }
    LowPass(s, 3400);
    LowPass(s, 6000);
    Normalize(s, 1);
    SoftClip(s, 1.8f);
    ApplyEnvelope(s, env);
    return s;
}

// "GO!!": a short pickup into a held major chord.
constexpr float kHornChordAt = 0.13f, kHornChordLength = 0.95f;  // after a 0.12 s pickup
Signal MakeHorn() {
    Signal s = Brass({67, 79}, 0.12f, {0.01f, 0.03f, 0.8f, 0.03f});
    Signal chord = Brass({60, 72, 76, 79, 84}, kHornChordLength, {0.025f, 0.2f, 0.72f, 0.4f});
    MixInto(s, chord, 1.0f, SampleCount(kHornChordAt));
    return Finish(std::move(s));
}

// --- Fight ---------------------------------------------------------------------------------

// A low thud for the body, a band of noise for the flesh, a bright crack for the slap.
constexpr float kPunchLength = 0.32f;
Signal MakePunch() {
    Signal s = Normalized(Struck(Sweep(Wave::Sine, 190, 48, kPunchLength), 0.075f, 0.03f));
    MixInto(s, Struck(BandNoise(kPunchLength, 120, 900, 31), 0.045f, 0.03f), 0.8f);
    MixInto(s, Struck(BandNoise(0.05f, 1800, 9000, 32), 0.01f, 0.005f), 0.7f);
    Normalize(s, 1);
    SoftClip(s, 2.2f);
    return Finish(std::move(s));
}

// Air rushing up in pitch with a zapping tone: a small shot leaving the hand.
constexpr float kSmallBallLength = 0.42f;
Signal MakeSmallBall() {
    constexpr float kLength = kSmallBallLength;
    Signal s = NoiseSweep(900, 7000, kLength, 41);
    HighPass(s, 400);
    Normalize(s, 1);
    MixInto(s, Sweep(Wave::Triangle, 380, 1500, kLength), 0.45f);
    ApplyEnvelope(s, {0.04f, 0.08f, 0.75f, 0.22f});
    return Finish(std::move(s));
}

// Lower, longer and saturated: a roar instead of a zap.
constexpr float kBigBallLength = 0.75f;
Signal MakeBigBall() {
    constexpr float kLength = kBigBallLength;
    Signal s = NoiseSweep(350, 2600, kLength, 51);
    LowPass(s, 3000);
    Normalize(s, 1);
    Signal growl = Sweep(Wave::Saw, 65, 150, kLength);
    LowPass(growl, 800);
    MixInto(s, Normalized(std::move(growl)), 0.7f);
    MixInto(s, Sweep(Wave::Sine, 50, 95, kLength), 0.6f);
    Normalize(s, 1);
    SoftClip(s, 2.0f);
    ApplyEnvelope(s, {0.07f, 0.12f, 0.8f, 0.35f});
    return Finish(std::move(s));
}

constexpr float kExplosionSmallLength = 0.6f;
Signal MakeExplosionSmall() {
    constexpr float kLength = kExplosionSmallLength;
    Signal s = Struck(BandNoise(kLength, 60, 3500, 61), 0.085f, 0.05f);
    MixInto(s, Struck(Sweep(Wave::Sine, 130, 38, kLength), 0.14f, 0.05f), 0.9f);
    MixInto(s, Struck(Normalized(NoiseSweep(4000, 500, kLength, 62)), 0.05f, 0.05f), 0.35f);
    Normalize(s, 1);
    SoftClip(s, 1.8f);
    return Finish(std::move(s));
}

// A crack, a wide burst, a deep falling boom and a long rumble.
constexpr float kExplosionBigLength = 1.5f;
Signal MakeExplosionBig() {
    constexpr float kLength = kExplosionBigLength;
    Signal s = Struck(BandNoise(kLength, 40, 2200, 72), 0.22f, 0.2f);
    MixInto(s, Struck(BandNoise(0.08f, 1500, 9000, 71), 0.015f, 0.01f), 0.7f);
    MixInto(s, Struck(Sweep(Wave::Sine, 95, 26, kLength), 0.35f, 0.2f), 1.0f);
    Signal rumble = NoiseSweep(500, 70, kLength, 73);
    LowPass(rumble, 600);
    MixInto(s, Struck(Normalized(std::move(rumble)), 0.45f, 0.2f), 0.6f);
    Normalize(s, 1);
    SoftClip(s, 2.2f);
    FadeOut(s, 0.2f);
    return Finish(std::move(s));
}

// The end of a fight: a deep blow under a falling low brass stab.
constexpr float kKnockoutLength = 1.1f;
Signal MakeKnockout() {
    Signal s = Normalized(Struck(Sweep(Wave::Sine, 110, 28, kKnockoutLength), 0.35f, 0.2f));
    MixInto(s, Struck(BandNoise(0.5f, 60, 1600, 81), 0.12f, 0.1f), 0.7f);
    MixInto(s, Brass({43, 50, 55, 62}, kKnockoutLength - 0.1f, {0.01f, 0.2f, 0.55f, 0.5f}), 0.8f,
            SampleCount(0.06f));
    Normalize(s, 1);
    SoftClip(s, 2.0f);
    FadeOut(s, 0.25f);
    return Finish(std::move(s));
}

// Air sweeping up and back down around a rising shimmer: there, then gone.
constexpr float kWhooshUp = 0.16f, kWhooshDown = 0.3f;
Signal MakeTeleportWhoosh() {
    constexpr float kUp = kWhooshUp, kDown = kWhooshDown;
    Signal s = NoiseSweep(500, 6500, kUp, 81);
    Append(s, NoiseSweep(6500, 700, kDown, 82));
    HighPass(s, 300);
    Normalize(s, 1);
    MixInto(s, Sweep(Wave::Sine, 600, 2600, kUp + kDown), 0.22f);
    MixInto(s, Sweep(Wave::Sine, 900, 3900, kUp + kDown), 0.12f);
    ApplyEnvelope(s, {kUp, kDown * 0.3f, 0.6f, kDown * 0.7f});
    return Finish(std::move(s));
}

// A buzzing hum that pulses as power builds. Every partial fits a whole number of cycles into
// the loop, and the signal runs a little longer than one period, of which the last period is
// kept: the filters have settled by then, so the end flows into the start.
constexpr float kChargeLoopLength = 2.0f;
Signal MakeChargeLoop() {
    constexpr float kLoop = kChargeLoopLength;
    constexpr float kSettle = 0.05f;
    constexpr float kLength = kLoop + kSettle;
    Signal s = Tone(Wave::Saw, 82, kLength);
    MixInto(s, Tone(Wave::Saw, 82.5f, kLength), 1.0f);
    MixInto(s, Tone(Wave::Square, 41, kLength), 0.5f);
    LowPass(s, 900);
    Normalize(s, 1);
    Signal buzz = Tone(Wave::Square, 164, kLength);
    LowPass(buzz, 2500);
    MixInto(s, buzz, 0.25f);
    // Noise repeats with the loop too: its last stretch comes round again at the start.
    const Signal grain = Noise(kLoop, kSampleRate, 91);
    Signal crackle(grain.end() - SampleCount(kSettle), grain.end());
    Append(crackle, grain);
    HighPass(crackle, 2500);
    MixInto(s, Normalized(std::move(crackle)), 0.07f);
    const Signal pulse = Tone(Wave::Sine, 6, kLength);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.72f + 0.28f * pulse[i];
    Normalize(s, 1);

    const std::size_t period = static_cast<std::size_t>(SampleCount(kLoop));
    Signal loop(s.end() - static_cast<std::ptrdiff_t>(period), s.end());
    SoftClip(loop, 1.5f);
    // Begin at a rising zero crossing, so the first pass starts without a click.
    for (std::size_t i = 1; i < loop.size(); ++i)
        if (loop[i - 1] < 0 && loop[i] >= 0) {
            std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(i), loop.end());
            break;
        }
    return Finish(std::move(loop), 0.8f);
}

// --- Fight music: 16 bars at 140 bpm in A minor, a seamless loop ----------------------------

constexpr int kBeat = 18900;  // samples per beat: 44100 * 60 / 140
constexpr int kStep = kBeat / 4;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr int kLoopSamples = kBars * kStepsPerBar * kStep;

struct Note {
    int step;  // sixteenths from the start of the phrase
    int length;
    int midi;
};

// Notes that ring past the end come back in at the start.
void MixWrapped(Signal& loop, const Signal& src, float gain, int offset) {
    const std::size_t n = loop.size();
    std::size_t at = static_cast<std::size_t>(offset) % n;
    for (float v : src) {
        loop[at] += gain * v;
        if (++at == n) at = 0;
    }
}

struct Chord {
    int bass;
    std::array<int, 4> arp;
};
// One chord a bar, in a four-bar cycle: Am, F, C, G.
constexpr std::array<Chord, 4> kChords = {{
    {45, {57, 60, 64, 69}},
    {41, {53, 57, 60, 65}},
    {48, {55, 60, 64, 67}},
    {43, {55, 59, 62, 67}},
}};

// Four bars each. The verse sits around the chord tones; the chorus climbs and, the second
// time, ends on a long high note that leads back to the top.
const std::vector<Note> kVerse = {
    {0, 3, 76},  {3, 3, 74},  {6, 2, 72},  {8, 4, 69},  {12, 2, 72}, {14, 2, 74},
    {16, 3, 72}, {19, 3, 69}, {22, 2, 65}, {24, 6, 69}, {30, 2, 72}, {32, 3, 67},
    {35, 3, 72}, {38, 2, 76}, {40, 4, 79}, {44, 2, 76}, {46, 2, 72}, {48, 3, 74},
    {51, 3, 71}, {54, 2, 67}, {56, 6, 74}, {62, 2, 71},
};
const std::vector<Note> kChorusHead = {
    {0, 2, 81},  {2, 2, 79},  {4, 2, 76},  {6, 2, 79},  {8, 2, 81},  {10, 2, 84}, {12, 4, 81},
    {16, 2, 77}, {18, 2, 76}, {20, 2, 72}, {22, 2, 76}, {24, 2, 77}, {26, 2, 81}, {28, 4, 77},
    {32, 2, 76}, {34, 2, 74}, {36, 2, 72}, {38, 2, 74}, {40, 2, 76}, {42, 2, 79}, {44, 4, 84},
};
const std::vector<Note> kChorusTail = {{48, 4, 83}, {52, 4, 79}, {56, 4, 74}, {60, 4, 71}};
const std::vector<Note> kChorusEnding = {{48, 4, 83}, {52, 4, 86}, {56, 8, 83}};

// Each instrument's notes are made once per key (pitch, length) and copied into the loop.
template <class Make>
const Signal& Cached(std::map<int, Signal>& cache, int key, Make make) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

Signal Kick() {
    Signal s = Normalized(Struck(Sweep(Wave::Sine, 160, 45, 0.32f), 0.09f, 0.03f));
    MixInto(s, Struck(BandNoise(0.01f, 2000, 8000, 101), 0.003f, 0.002f), 0.3f);
    SoftClip(s, 2.0f);
    return Normalized(std::move(s));
}

Signal Snare() {
    Signal s = Struck(BandNoise(0.22f, 900, 8000, 102), 0.07f, 0.03f);
    MixInto(s, Struck(Sweep(Wave::Triangle, 230, 170, 0.22f), 0.04f, 0.03f), 0.6f);
    return Normalized(std::move(s));
}

Signal Hat(float tau, float seconds, std::uint32_t seed) {
    return Struck(BandNoise(seconds, 7000, 16000, seed), tau, 0.01f);
}

Signal BassNote(int midi) {
    const float hz = NoteHz(midi);
    const float seconds = 1.7f * kStep / kSampleRate;
    Signal s = Tone(Wave::Saw, hz, seconds);
    MixInto(s, Tone(Wave::Square, hz * 0.5f, seconds), 0.45f);
    LowPass(s, 650);
    LowPass(s, 650);
    Normalize(s, 1);
    SoftClip(s, 1.4f);
    ApplyEnvelope(s, {0.003f, 0.07f, 0.55f, 0.05f});
    return s;
}

Signal LeadNote(int midi, int steps) {
    const float hz = NoteHz(midi);
    const float seconds = (steps - 0.25f) * kStep / kSampleRate;
    Signal s = Tone(Wave::Square, hz, seconds);
    MixInto(s, Tone(Wave::Saw, hz * 1.005f, seconds), 0.5f);
    LowPass(s, 2800);
    LowPass(s, 5000);
    Normalize(s, 1);
    ApplyEnvelope(s, {0.006f, 0.08f, 0.65f, 0.06f});
    return s;
}

Signal ArpNote(int midi) {
    Signal s = Tone(Wave::Triangle, NoteHz(midi), 0.9f * kStep / kSampleRate);
    ApplyEnvelope(s, {0.002f, 0.03f, 0.4f, 0.04f});
    return s;
}

void AddDrums(Signal& loop) {
    const Signal kick = Kick(), snare = Snare();
    const Signal hat = Hat(0.018f, 0.08f, 103), openHat = Hat(0.1f, 0.3f, 104);
    const Signal crash = Hat(0.5f, 1.6f, 105);
    for (int bar = 0; bar < kBars; ++bar) {
        const int at = bar * kStepsPerBar * kStep;
        const bool chorus = bar >= kBars / 2;
        const bool fill = bar % (kBars / 2) == kBars / 2 - 1;  // the last bar of each half
        if (bar % (kBars / 2) == 0) MixWrapped(loop, crash, 0.3f, at);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const int t = at + step * kStep;
            if (step % 4 == 0) MixWrapped(loop, kick, 0.85f, t);
            if (step == 14 && bar % 2 == 1 && !fill) MixWrapped(loop, kick, 0.6f, t);
            if (step == 4 || step == 12) MixWrapped(loop, snare, 0.55f, t);
            if (fill && (step == 8 || step == 10 || step >= 13))
                MixWrapped(loop, snare, 0.3f + 0.04f * step, t);
            if (chorus && step == 14 && !fill)
                MixWrapped(loop, openHat, 0.2f, t);
            else if (step % 2 == 0)
                MixWrapped(loop, hat, step % 4 == 2 ? 0.22f : 0.15f, t);
            else if (chorus)
                MixWrapped(loop, hat, 0.09f, t);
        }
    }
}

void AddBassAndArp(Signal& loop) {
    std::map<int, Signal> bass, arp;
    constexpr std::array<int, 8> kBassLine = {0, 0, 12, 0, 0, 0, 12, 7};
    constexpr std::array<int, 16> kArpLine = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar % 4)];
        const int at = bar * kStepsPerBar * kStep;
        for (std::size_t i = 0; i < kBassLine.size(); ++i) {
            const int midi = chord.bass + kBassLine[i];
            MixWrapped(loop, Cached(bass, midi, [midi] { return BassNote(midi); }), 0.42f,
                       at + static_cast<int>(i) * 2 * kStep);
        }
        if (bar < 4) continue;  // the arpeggio joins after the first phrase
        for (int step = 0; step < kStepsPerBar; ++step) {
            const int midi = chord.arp[static_cast<std::size_t>(kArpLine[step])];
            MixWrapped(loop, Cached(arp, midi, [midi] { return ArpNote(midi); }), 0.12f,
                       at + step * kStep);
        }
    }
}

void AddLead(Signal& loop) {
    std::map<int, Signal> lead;
    const std::vector<std::vector<const std::vector<Note>*>> phrases = {
        {&kVerse}, {&kVerse}, {&kChorusHead, &kChorusTail}, {&kChorusHead, &kChorusEnding}};
    constexpr int kEcho = 3 * kStep;  // a dotted-eighth echo gives the lead some room
    for (std::size_t p = 0; p < phrases.size(); ++p) {
        const int at = static_cast<int>(p) * 4 * kStepsPerBar * kStep;
        for (const std::vector<Note>* part : phrases[p])
            for (const Note& n : *part) {
                const Signal& note = Cached(lead, n.midi * 64 + n.length,
                                            [n] { return LeadNote(n.midi, n.length); });
                MixWrapped(loop, note, 0.26f, at + n.step * kStep);
                MixWrapped(loop, note, 0.08f, at + n.step * kStep + kEcho);
            }
    }
}

Signal MakeFightMusic() {
    Signal loop(static_cast<std::size_t>(kLoopSamples), 0.0f);
    AddDrums(loop);
    AddBassAndArp(loop);
    AddLead(loop);
    Normalize(loop, 1);
    Saturate(loop, 1.3f);  // glues the mix and tames the peaks where hits coincide
    return Finish(std::move(loop), 0.85f);
}

// Each clip's length is fixed by its recipe, so it is known before a sample is made.
AudioClipPtr Lazy(const char* name, int samples, Signal (*make)()) {
    return AudioClip::MakeLazy(name, static_cast<std::size_t>(samples), make);
}

FightSounds Prepare() {
    FightSounds s;
    s.button = Lazy("button", SampleCount(kButtonLength), MakeButton);
    s.tick = Lazy("tick", SampleCount(kTickLength), MakeTick);
    s.horn = Lazy("horn", SampleCount(kHornChordAt) + SampleCount(kHornChordLength), MakeHorn);
    s.punch = Lazy("punch", SampleCount(kPunchLength), MakePunch);
    s.smallBall = Lazy("small_ball", SampleCount(kSmallBallLength), MakeSmallBall);
    s.bigBall = Lazy("big_ball", SampleCount(kBigBallLength), MakeBigBall);
    s.expSmall = Lazy("explosion_small", SampleCount(kExplosionSmallLength), MakeExplosionSmall);
    s.expBig = Lazy("explosion_big", SampleCount(kExplosionBigLength), MakeExplosionBig);
    s.whoosh =
        Lazy("whoosh", SampleCount(kWhooshUp) + SampleCount(kWhooshDown), MakeTeleportWhoosh);
    s.charge = Lazy("charge", SampleCount(kChargeLoopLength), MakeChargeLoop);
    s.fightMusic = Lazy("fight_music", kLoopSamples, MakeFightMusic);
    s.knockout = Lazy("knockout", SampleCount(kKnockoutLength), MakeKnockout);
    return s;
}

}  // namespace

const FightSounds& GetFightSounds() {
    static const FightSounds sounds = Prepare();
    return sounds;
}

void RenderFightSoundsInBackground() {
#ifndef __EMSCRIPTEN__
    const FightSounds& s = GetFightSounds();
    // Made after the sounds, so at exit it is stopped and joined before they are freed.
    static std::jthread worker([&s](std::stop_token stop) {
        // The ones a fight plays first come first: the music and the countdown.
        for (const AudioClipPtr& clip :
             {s.fightMusic, s.tick, s.horn, s.button, s.punch, s.smallBall, s.bigBall, s.expSmall,
              s.expBig, s.whoosh, s.charge, s.knockout}) {
            if (stop.stop_requested()) return;
            clip->Prepare();  // not again for one the mixer has taken and let go
        }
    });
#endif
}

}  // namespace content
