#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <semaphore>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.hpp"
#include "ScopedEnv.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

using namespace ember;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

AudioClipPtr Square(float seconds, float amplitude = 0.9f) {
    auto s = synth::Tone(synth::Wave::Square, 440, seconds);
    synth::Gain(s, amplitude);
    return AudioClip::Make("square", std::move(s));
}

AudioSource& MakeSource(World& w, AudioClipPtr clip, bool loop = false) {
    auto& s = w.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

// Steps the world at the pace of the wall clock, so a mixer in real time keeps up with it.
void RealFrames(World& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step(kFrame);
        SDL_Delay(16);
    }
}

// Real-time frames until the source stops, at most maxFrames; a loaded machine may run the
// mixer thread late, so tests wait for the end instead of assuming it.
int RealFramesUntilStopped(World& w, const AudioSource& s, int maxFrames = 60) {
    int n = 0;
    while (n < maxFrames && s.isPlaying()) {
        RealFrames(w, 1);
        ++n;
    }
    return n;
}

bool MixerOpen() {
    return MixerAudioBackend::IsOpen();
}

// Voices the device mixes now.
int Playing(AudioSystem& audio) {
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&audio.backend());
    return mixer ? mixer->PlayingVoices() : -1;
}

}  // namespace

TEST(AudioDevice, DummyDriverPlaysStopsAndClosesCleanly) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (int round = 0; round < 2; ++round) {  // a second world opens the device again
        SCOPED_TRACE(round);
        {
            World w;
            auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
            ASSERT_EQ(audio.Backend(), AudioBackendKind::Device);
            EXPECT_EQ(audio.DriverName(), "dummy");
            EXPECT_TRUE(MixerOpen());

            auto& cue = MakeSource(w, Square(0.05f));
            auto& music = MakeSource(w, Square(0.2f), true);
            music.isMusic = true;
            cue.Play();
            music.Play();
            EXPECT_TRUE(cue.isPlaying());
            EXPECT_TRUE(music.isPlaying());
            EXPECT_LT(RealFramesUntilStopped(w, cue), 60) << "the mixer plays the cue out";
            EXPECT_FLOAT_EQ(cue.Time(), 0);
            RealFrames(w, 15);
            EXPECT_TRUE(music.isPlaying()) << "a loop outlasts its length";
            EXPECT_GE(music.Time(), 0);
            EXPECT_LT(music.Time(), 0.2f);

            cue.Play();
            cue.Play();  // again at once: restarts on the same channel
            EXPECT_TRUE(cue.isPlaying());
            music.Stop();
            EXPECT_FALSE(music.isPlaying());
            EXPECT_TRUE(cue.isPlaying()) << "each source has its own channel";

            audio.SetMuted(true);
            audio.SetMasterVolume(0.5f);
            music.volume = 0.3f;
            music.Play();
            w.Step(kFrame);
            EXPECT_TRUE(music.isPlaying()) << "muting keeps sources playing";

            cue.Stop();
            w.Destroy(music.Object());
            w.Step(kFrame);
            EXPECT_EQ(audio.VoicesInUse(), 1);
            EXPECT_EQ(Playing(audio), 0) << "a destroyed source stops its channel";
        }
        EXPECT_FALSE(MixerOpen()) << "the system closes the mixer";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "and gives back SDL audio";
    }
}

TEST(AudioDevice, EachClipIsConvertedOnceAndFreedWhenNobodyHoldsIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World w;
    auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    AudioClipPtr punch = Square(0.03f), whoosh = Square(0.04f);
    auto& a = MakeSource(w, punch);
    auto& b = MakeSource(w, punch);
    a.Play();
    b.Play();
    a.Play();
    EXPECT_EQ(mixer->CachedChunkCount(), 1);
    b.clip = whoosh;
    b.Play();
    EXPECT_EQ(mixer->CachedChunkCount(), 2);

    a.clip = b.clip = nullptr;
    punch.reset();  // whoosh is still held here
    RealFramesUntilStopped(w, a);
    RealFramesUntilStopped(w, b);
    w.Step(kFrame);
    EXPECT_EQ(mixer->CachedChunkCount(), 1);
    b.clip = whoosh;
    b.Play();
    EXPECT_TRUE(b.isPlaying()) << "the kept chunk still plays";
}

// A lazy clip is never rendered in the frame that plays it: its voice waits, counted as
// sounding, and starts once a worker has made the samples; a one-shot made too late is dropped.
TEST(AudioDevice, LazyClipsRenderOffTheFrameAndStartWhenReady) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World w;
    auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
    ASSERT_EQ(audio.Backend(), AudioBackendKind::Device);
    const std::thread::id frameThread = std::this_thread::get_id();
    struct Gate {
        std::binary_semaphore open{0};
        std::atomic<bool> onFrameThread{false};
    };
    auto lazy = [&](const char* name, Gate& gate) {
        return AudioClip::MakeLazy(name, 22050, [&gate, frameThread] {
            gate.onFrameThread = std::this_thread::get_id() == frameThread;
            gate.open.acquire();
            return synth::Tone(synth::Wave::Square, 440, 0.5f);
        });
    };
    auto waitRendered = [](const AudioClipPtr& clip) {
        for (int i = 0; i < 500 && !clip->IsRendered(); ++i) SDL_Delay(10);
        return clip->IsRendered();
    };

    Gate loopGate, cueGate;
    AudioClipPtr hum = lazy("hum", loopGate), late = lazy("late cue", cueGate);
    auto& music = MakeSource(w, hum, true);
    auto& cue = MakeSource(w, late);
    music.Play();
    cue.Play();
    w.Step(kFrame);  // returns although neither clip can be rendered yet
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(cue.isPlaying());
    EXPECT_EQ(Playing(audio), 0);

    loopGate.open.release();
    ASSERT_TRUE(waitRendered(hum));
    w.Step(kFrame);
    EXPECT_EQ(Playing(audio), 1) << "the loop starts once its samples are there";
    EXPECT_TRUE(music.isPlaying());

    SDL_Delay(static_cast<Uint32>(MixerAudioBackend::kLatestStart * 1000) + 50);
    cueGate.open.release();
    ASSERT_TRUE(waitRendered(late));
    w.Step(kFrame);
    EXPECT_EQ(Playing(audio), 1) << "the stale cue is not played late";
    EXPECT_FALSE(loopGate.onFrameThread);
    EXPECT_FALSE(cueGate.onFrameThread);
}

// The mixer keeps its own converted copy: a lazy clip's samples go once it has it, and playing
// the clip again uses that copy instead of rendering it anew.
TEST(AudioDevice, PlayedLazyClipKeepsOneCopyInTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World w;
    auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
    ASSERT_EQ(audio.Backend(), AudioBackendKind::Device);
    std::atomic<int> renders{0};
    AudioClipPtr hum = AudioClip::MakeLazy("hum", 4410, [&renders] {
        ++renders;
        return synth::Tone(synth::Wave::Square, 440, 0.1f);
    });
    hum->Samples();
    auto& music = MakeSource(w, hum, true);
    music.Play();
    w.Step(kFrame);
    EXPECT_EQ(Playing(audio), 1);
    EXPECT_FALSE(hum->IsRendered()) << "the samples are let go";
    music.Stop();
    music.Play();
    w.Step(kFrame);
    EXPECT_EQ(Playing(audio), 1) << "starts again at once";
    EXPECT_EQ(renders, 1);
}

// A loop is seamless only if the mixer's copy is the clip's exact length at the device rate:
// slices must add up, and a resampled clip must not lose its tail. A lazy clip is converted
// inside its own samples and must come out as a made clip of the same samples does.
TEST(AudioDevice, ConvertedClipKeepsItsExactLength) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World w;
    auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
    ASSERT_EQ(audio.Backend(), AudioBackendKind::Device);
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    const int rate = mixer->Spec().freq, channels = mixer->Spec().channels;
    const SDL_AudioFormat format = mixer->Spec().format;
    const struct {
        int samples, sampleRate;
    } cases[] = {{10000, rate},
                 {4096 * 3, rate},
                 {4096 * 2 + 1, rate},
                 {22050, rate / 2},
                 {30011, rate / 3 * 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples at " << c.sampleRate << " Hz");
        auto s = synth::Tone(synth::Wave::Sine, 440, 1.0f, c.sampleRate);
        s.resize(static_cast<std::size_t>(c.samples));
        s[1] = 1.5f;  // out of range and not a number: clamped and silenced alike
        s[2] = std::nanf("");
        const AudioClipPtr made = AudioClip::Make("tone", s, c.sampleRate);
        const AudioClipPtr lazy = AudioClip::MakeLazy(
            "lazy tone", s.size(), [s] { return s; }, c.sampleRate);
        lazy->Samples();
        auto& a = MakeSource(w, made, true);
        auto& b = MakeSource(w, lazy, true);
        a.Play();
        b.Play();
        w.Step(kFrame);
        EXPECT_EQ(Playing(audio), 2);
        const long long frames = static_cast<long long>(c.samples) * rate / c.sampleRate;
        const std::span<const Uint8> copy = mixer->ChunkOf(*made), own = mixer->ChunkOf(*lazy);
        EXPECT_EQ(static_cast<long long>(copy.size()),
                  frames * SDL_AUDIO_BITSIZE(format) / 8 * channels);
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), own.begin(), own.end()));
        EXPECT_FALSE(lazy->IsRendered()) << "its samples are the mixer's now";
        a.Stop();
        b.Stop();
        w.Step(kFrame);
    }
}

// The device's buffer is each voice added in turn at its volume, clipped as it is added, so the
// mix sounds as it always did; voices loop or stop at their end, also within one buffer.
TEST(AudioMixer, VoicesAreAddedInTurnAtTheirVolume) {
    using Voice = MixerAudioBackend::Voice;
    struct Source {
        std::vector<Sint16> samples;
        bool loop = false;
        int volume = SDL_MIX_MAXVOLUME;
        std::size_t at = 0;  // samples
    };
    struct After {
        bool playing;
        std::size_t at;
    };
    struct Case {
        const char* name;
        std::vector<Source> sources;
        std::vector<Sint16> mix;
        std::vector<After> after;
    };
    const Case cases[] = {
        {"a one-shot ends mid-buffer", {{{100, -200, 300}}}, {100, -200, 300, 0, 0}, {{false, 0}}},
        {"a loop wraps within the buffer",
         {{{1, 2}, true, SDL_MIX_MAXVOLUME, 1}},
         {2, 1, 2, 1, 2},
         {{true, 0}}},
        {"half volume rounds toward zero",
         {{{-3, 3, 255, -32768}, false, 64}},
         {-1, 1, 127, -16384},
         {{false, 0}}},
        {"each voice is clipped as it is added",
         {{{30000, -30000}}, {{10000, -10000}}, {{-20000, 20000}}},
         {12767, -12768},
         {{false, 0}, {false, 0}, {false, 0}}},
        {"a silent voice still moves on", {{{5, 6, 7}, false, 0}}, {0, 0}, {{true, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Voice> voices;
        for (const Source& src : c.sources)
            voices.push_back({reinterpret_cast<const Uint8*>(src.samples.data()),
                              src.samples.size() * 2, src.at * 2, src.loop, src.volume});
        std::vector<Sint16> out(c.mix.size(), 1234);  // the mixer clears it first
        MixerAudioBackend::MixVoices(voices, AUDIO_S16SYS, 0, reinterpret_cast<Uint8*>(out.data()),
                                     static_cast<int>(out.size() * 2));
        EXPECT_EQ(out, c.mix);
        for (std::size_t i = 0; i < voices.size(); ++i) {
            EXPECT_EQ(voices[i].data != nullptr, c.after[i].playing) << "voice " << i;
            EXPECT_EQ(voices[i].at, c.after[i].at * 2) << "voice " << i;
        }
    }
}

TEST(AudioDevice, MissingDeviceFallsBackToDummyWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    World w;
    auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
    EXPECT_EQ(audio.Backend(), AudioBackendKind::Device);
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_EQ(log.CountContaining("no audio device"), 1);
    EXPECT_EQ(log.CountContaining("running silent"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), "no-such-driver")
        << "the fallback leaves the driver setting as it found it";

    auto& s = MakeSource(w, Square(0.3f));
    s.Play();
    w.Step(kFrame);
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioDevice, WhenEvenTheFallbackFailsSourcesStillKeepTime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    World w;
    auto& audio = AudioSystem::Install(w, AudioBackendKind::Device, "no-such-fallback");
    EXPECT_EQ(audio.Backend(), AudioBackendKind::Null);
    EXPECT_EQ(log.CountContaining("no audio device"), 1);
    EXPECT_FALSE(MixerOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing left half open";

    auto& s = MakeSource(w, Square(0.25f));
    s.Play();
    int frames = 0;
    while (frames < 100 && (w.Step(kFrame), s.isPlaying())) ++frames;
    EXPECT_NEAR(frames, 14, 1);
}

TEST(AudioDevice, SecondWorldOnTheOpenMixerRunsOnTheNullBackend) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World first, second;
    auto& a = AudioSystem::Install(first, AudioBackendKind::Device);
    auto& b = AudioSystem::Install(second, AudioBackendKind::Device);
    EXPECT_EQ(a.Backend(), AudioBackendKind::Device);
    EXPECT_EQ(b.Backend(), AudioBackendKind::Null) << "two systems would share channel numbers";
}

// The disk driver writes the mix to a file: read it back to hear whether a cue played.
class AudioDisk : public ::testing::Test {
  protected:
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("ember-audio-" + std::to_string(getpid()) + ".raw");
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv output{"SDL_DISKAUDIOFILE", file.string()};

    void TearDown() override { std::filesystem::remove(file); }

    // Plays a loud square cue for a few frames of wall time; returns the written mix.
    std::vector<std::int16_t> Record(float volume, bool muted) {
        {
            World w;
            auto& audio = AudioSystem::Install(w, AudioBackendKind::Device);
            EXPECT_EQ(audio.DriverName(), "disk");
            audio.SetMuted(muted);
            auto& s = MakeSource(w, Square(0.1f));
            s.volume = volume;
            RealFrames(w, 2);
            s.Play();
            EXPECT_TRUE(s.isPlaying());
            EXPECT_LT(RealFramesUntilStopped(w, s), 60) << "the mixer plays it out";
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    static float PeakOf(const std::vector<std::int16_t>& mix) {
        int peak = 0;
        for (auto s : mix) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / 32767.0f;
    }
};

TEST_F(AudioDisk, PlayedCueIsInTheMixAtItsVolume) {
    struct Case {
        float volume;
        bool muted;
        float minPeak, maxPeak;  // of the 0.9 square, as a fraction of full scale
    };
    for (Case c : {Case{1.0f, false, 0.85f, 0.95f}, Case{0.25f, false, 0.2f, 0.25f},
                   Case{1.0f, true, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << (c.muted ? " muted" : ""));
        auto mix = Record(c.volume, c.muted);
        // Mono 16-bit at 44.1 kHz: at least the cue's length was mixed.
        ASSERT_GE(mix.size(), static_cast<std::size_t>(0.1 * 44100));
        float peak = PeakOf(mix);
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
    }
}
