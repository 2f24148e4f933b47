/*
 * Generates and shapes sound as plain buffers of float samples. Generators size a new Signal
 * through SampleCount, and the tonal ones share one oscillator loop that differs only in the
 * frequency function it is given. Shaping functions then change a Signal in place, so the order of
 * calls matters: a gain before SoftClip changes the distortion, one after it only the loudness.
 * Nothing is kept between calls; noise depends only on the seed passed in.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ember::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Small, fast and the same on every platform, so synthesized sounds are reproducible.
class NoiseSource {
  public:
    // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 to 1; the largest state, 4294967295, gives exactly 1.
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

  private:
    std::uint32_t state_;
};

// Runs one oscillator over a phase in cycles, advancing by frequency(i) / sampleRate per sample.
template <class Frequency>
Signal Oscillate(Wave wave, int count, int sampleRate, std::uint32_t seed, Frequency frequency) {
    Signal out(static_cast<std::size_t>(std::max(0, count)));
    NoiseSource noise(seed);
    double phase = 0;  // in cycles
    float held = noise.Next();
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Only the fraction of the running phase picks the point on the wave, so a changing
        // frequency bends the pitch without a jump in phase.
        double p = phase - std::floor(phase);
        switch (wave) {
            case Wave::Sine:
                out[i] = static_cast<float>(std::sin(kTwoPi * p));
                break;
            case Wave::Square:
                out[i] = p < 0.5 ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                out[i] = static_cast<float>(2 * p - 1);
                break;
            case Wave::Triangle: {
                // For example p = 0 gives q = 0.25 and output 0, p = 0.25 gives the peak 1, and p
                // = 0.75 gives q = 0 and output -1.
                double q = p + 0.25 - std::floor(p + 0.25);  // starts at 0 rising, like sine
                out[i] = static_cast<float>(1 - 4 * std::abs(q - 0.5));
                break;
            }
            case Wave::Noise:
                out[i] = held;
                break;
        }
        double next = phase + frequency(i) / sampleRate;
        // Wave::Noise draws a new value each time the phase enters another half cycle, so the
        // frequency sets how coarse it sounds: 11025 Hz at a rate of 44100 holds each value for
        // two samples.
        if (std::floor(2 * next) != std::floor(2 * phase)) held = noise.Next();
        phase = next;
    }
    return out;
}

}  // namespace

int SampleCount(float seconds, int sampleRate) {
    // Rounds to the nearest sample, and a negative length becomes zero.
    return std::max(0, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
}

Signal Silence(float seconds, int sampleRate) {
    return Signal(static_cast<std::size_t>(SampleCount(seconds, sampleRate)), 0.0f);
}

Signal Tone(Wave wave, float hz, float seconds, int sampleRate, std::uint32_t seed) {
    return Oscillate(wave, SampleCount(seconds, sampleRate), sampleRate, seed,
                     [hz](std::size_t) { return static_cast<double>(hz); });
}

Signal Sweep(Wave wave, float startHz, float endHz, float seconds, Curve curve, int sampleRate,
             std::uint32_t seed) {
    int count = SampleCount(seconds, sampleRate);
    // Dividing by count - 1 puts endHz on the last sample; the minimum of 1 avoids dividing by
    // zero for a single sample.
    double span = std::max(1, count - 1);
    // A ratio needs two positive frequencies, so other inputs take the linear path. Halfway from
    // 200 to 800 Hz this curve is at 400, the linear one at 500.
    if (curve == Curve::Exponential && startHz > 0 && endHz > 0) {
        double ratio = static_cast<double>(endHz) / startHz;
        return Oscillate(wave, count, sampleRate, seed, [=](std::size_t i) {
            return startHz * std::pow(ratio, static_cast<double>(i) / span);
        });
    }
    return Oscillate(wave, count, sampleRate, seed, [=](std::size_t i) {
        return startHz + (static_cast<double>(endHz) - startHz) * (static_cast<double>(i) / span);
    });
}

Signal Noise(float seconds, int sampleRate, std::uint32_t seed) {
    Signal out(static_cast<std::size_t>(SampleCount(seconds, sampleRate)));
    NoiseSource noise(seed);
    for (float& s : out) s = noise.Next();
    return out;
}

Signal Envelope(const Adsr& adsr, int sampleCount, int sampleRate) {
    const int n = std::max(0, sampleCount);
    const int attack = SampleCount(adsr.attack, sampleRate);
    const int decay = SampleCount(adsr.decay, sampleRate);
    // The release takes up the end of the given length rather than extending it.
    const int release = std::min(n, SampleCount(adsr.release, sampleRate));
    const float sustain = std::clamp(adsr.sustain, 0.0f, 1.0f);
    auto level = [&](int i) -> float {
        // A stage of zero samples fails its test and is skipped, which also keeps its length from
        // being a divisor.
        if (i < attack) return static_cast<float>(i) / attack;
        if (i < attack + decay) return 1 - (1 - sustain) * static_cast<float>(i - attack) / decay;
        return sustain;
    };
    Signal out(static_cast<std::size_t>(n));
    const int releaseStart = n - release;
    for (int i = 0; i < releaseStart; ++i) out[i] = level(i);
    // The release starts from wherever the level is, so a short signal fades without a jump.
    const float from = level(releaseStart);
    const int last = n - 1;
    // Falls in a straight line to exactly 0 on the last sample; a one-sample release is just that
    // 0.
    for (int i = releaseStart; i < n; ++i)
        out[i] = last > releaseStart
                     ? from * static_cast<float>(last - i) / static_cast<float>(last - releaseStart)
                     : 0.0f;
    return out;
}

void ApplyEnvelope(Signal& signal, const Adsr& adsr, int sampleRate) {
    Signal env = Envelope(adsr, static_cast<int>(signal.size()), sampleRate);
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] *= env[i];
}

void FadeOut(Signal& signal, float seconds, int sampleRate) {
    const int n = static_cast<int>(signal.size());
    const int fade = std::min(n, SampleCount(seconds, sampleRate));
    // Counts back from the end: a fade of five samples scales the last by 0, then 0.25, 0.5, 0.75
    // and 1 going backwards.
    for (int k = 0; k < fade; ++k)
        signal[n - 1 - k] *= fade > 1 ? static_cast<float>(k) / (fade - 1) : 0.0f;
}

void LowPass(Signal& signal, float cutoffHz, int sampleRate) {
    if (signal.empty() || sampleRate <= 0) return;
    // The share of the gap to the input closed per sample: about 0.13 for 1000 Hz at 44100. A
    // higher cutoff brings it nearer 1, which follows the input more closely.
    const float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoffHz / sampleRate));
    float y = 0;
    for (float& s : signal) {
        y += a * (s - y);
        s = y;
    }
}

void HighPass(Signal& signal, float cutoffHz, int sampleRate) {
    // LowPass overwrites its argument, so it works on a copy, and what it keeps is subtracted from
    // the original.
    Signal low = signal;
    LowPass(low, cutoffHz, sampleRate);
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] -= low[i];
}

void Gain(Signal& signal, float gain) {
    for (float& s : signal) s *= gain;
}

void SoftClip(Signal& signal, float drive) {
    // tanh keeps the result within -1 to 1; a larger drive pushes more of the signal into the flat
    // ends.
    for (float& s : signal) s = std::tanh(drive * s);
}

void MixInto(Signal& dst, const Signal& src, float gain, int offset) {
    // A negative offset drops the head of src: it starts before dst does.
    const std::size_t skip = offset < 0 ? static_cast<std::size_t>(-offset) : 0;
    if (skip >= src.size()) return;
    const std::size_t at = offset < 0 ? 0 : static_cast<std::size_t>(offset);
    // With offset -3 and ten source samples, three are skipped and the mix ends at 7. dst grows
    // with silence when too short and never shrinks; sums aren't clamped.
    const std::size_t end = at + src.size() - skip;
    if (dst.size() < end) dst.resize(end, 0.0f);
    for (std::size_t i = skip; i < src.size(); ++i) dst[at + i - skip] += gain * src[i];
}

void Append(Signal& dst, const Signal& src) {
    dst.insert(dst.end(), src.begin(), src.end());
}

void Normalize(Signal& signal, float peak) {
    const float current = Peak(signal);
    // Silent and empty signals have no peak to scale by and stay as they are.
    if (current <= 0) return;
    Gain(signal, peak / current);
}

float Peak(const Signal& signal) {
    float peak = 0;
    for (float s : signal) peak = std::max(peak, std::abs(s));
    return peak;
}

float NoteHz(int midiNote) {
    // Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 and 57 gives 220.
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

}  // namespace ember::synth
