#pragma once

#include <cstdint>
#include <vector>

namespace ember::synth {

// Building blocks for sounds made in code: mono signals of floats at a given sample rate, built
// from oscillators, shaped by envelopes and filters, then mixed and normalised into a clip.

using Signal = std::vector<float>;

constexpr int kSampleRate = 44100;

enum class Wave {
    Sine,
    Square,
    Saw,
    Triangle,
    Noise,  // a new random level every half cycle: the frequency sets how bright it is
};

enum class Curve {
    Linear,
    Exponential,  // even steps in pitch; needs both ends above 0 Hz, else runs linear
};

// Level over time, in seconds. The release always ends at the signal's last sample, so a shaped
// signal ends in silence whatever its length.
struct Adsr {
    float attack = 0.005f;  // 0 to full
    float decay = 0.05f;    // full to sustain
    float sustain = 0.7f;   // level held until the release
    float release = 0.1f;   // sustain (or wherever the level is) to silence
};

int SampleCount(float seconds, int sampleRate = kSampleRate);
Signal Silence(float seconds, int sampleRate = kSampleRate);

// Amplitude 1, starting at phase 0. The seed only matters for noise.
Signal Tone(Wave wave, float hz, float seconds, int sampleRate = kSampleRate,
            std::uint32_t seed = 1);
// The frequency glides from startHz to endHz over the signal.
Signal Sweep(Wave wave, float startHz, float endHz, float seconds, Curve curve = Curve::Exponential,
             int sampleRate = kSampleRate, std::uint32_t seed = 1);
// White noise in -1..1.
Signal Noise(float seconds, int sampleRate = kSampleRate, std::uint32_t seed = 1);

// The envelope's level for each of sampleCount samples, in 0..1.
Signal Envelope(const Adsr& adsr, int sampleCount, int sampleRate = kSampleRate);
void ApplyEnvelope(Signal& signal, const Adsr& adsr, int sampleRate = kSampleRate);
// Fades the last `seconds` linearly to silence.
void FadeOut(Signal& signal, float seconds, int sampleRate = kSampleRate);

// One-pole filters: a gentle 6 dB per octave around cutoffHz.
void LowPass(Signal& signal, float cutoffHz, int sampleRate = kSampleRate);
void HighPass(Signal& signal, float cutoffHz, int sampleRate = kSampleRate);

void Gain(Signal& signal, float gain);
// Saturates with tanh: louder and rounder, never beyond -1..1.
void SoftClip(Signal& signal, float drive);
// Adds src * gain into dst starting at sample offset (negative: src starts before dst),
// growing dst when src runs past its end.
void MixInto(Signal& dst, const Signal& src, float gain = 1, int offset = 0);
void Append(Signal& dst, const Signal& src);
// Scales so the loudest sample reaches peak; silence stays silence.
void Normalize(Signal& signal, float peak = 1);
float Peak(const Signal& signal);

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float NoteHz(int midiNote);

}  // namespace ember::synth
