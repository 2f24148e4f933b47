#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "engine/audio/AudioBackend.hpp"

namespace ember {

// Our own mixer on an SDL audio device: one voice per source and one copy per clip, converted
// once to the device format (16-bit mono at 44.1 kHz: every clip is mono and nothing is panned;
// SDL feeds a device that wants more) and kept while anybody holds the clip. Holds one
// reference on SDL's audio subsystem and the open device for its lifetime.
//
// A lazy clip not yet rendered is rendered on a worker thread, never in the frame: its voice
// counts as sounding meanwhile and starts once the samples are there (a loop at any time, a
// one-shot only while it is still timely).
class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the sound device. Where there is none, logs one line and opens SDL's fallbackDriver
    // instead (silent, but the mixer still plays in real time). nullptr when neither opens or
    // a mixer is already open elsewhere in the process.
    static std::unique_ptr<MixerAudioBackend> Open(std::string_view fallbackDriver);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    AudioBackendKind Kind() const override { return AudioBackendKind::Device; }
    std::string_view DriverName() const override { return driver_; }

    void ReserveVoices(int count) override;
    void Start(int voice, const AudioClipPtr& clip, bool loop, float gain) override;
    void Halt(int voice) override;
    void SetGain(int voice, float gain) override;
    bool Sounding(int voice, double elapsed) const override;
    void Collect() override;

    static bool IsOpen();  // anywhere in the process
    int CachedChunkCount() const { return static_cast<int>(chunks_.size()); }
    int PlayingVoices() const;
    // The mixer's copy of a clip (empty when it has none).
    std::span<const Uint8> ChunkOf(const AudioClip& clip) const;
    const SDL_AudioSpec& Spec() const { return spec_; }
    // One-shots that wait longer than this for their samples are dropped, not played late.
    static constexpr double kLatestStart = 0.15;

    // What the device thread mixes: samples in the device format, played from `at` on.
    struct Voice {
        const Uint8* data = nullptr;  // none: silent
        std::size_t length = 0, at = 0;
        bool loop = false;
        int volume = SDL_MIX_MAXVOLUME;
    };
    // Fills `stream` with silence and adds each voice in turn at its volume (clipped as it is
    // added), looping or stopping voices that reach their end.
    static void MixVoices(std::vector<Voice>& voices, SDL_AudioFormat format, Uint8 silence,
                          Uint8* stream, int len);

  private:
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> pcm;
        std::vector<float> converted;  // or the clip's own samples, converted in place
        const Uint8* data = nullptr;
        std::size_t bytes = 0;
    };

    struct PendingStart {
        AudioClipPtr clip;
        bool loop = false;
        float gain = 1;
        Uint64 askedAt = 0;  // SDL ticks
    };

    MixerAudioBackend() = default;
    bool OpenDevice();
    bool OpenOnDriver(const std::string& driver);
    static void SDLCALL Mix(void* self, Uint8* stream, int len);
    void Play(int voice, const AudioClipPtr& clip, bool loop, float gain);
    void RenderAhead(const AudioClipPtr& clip);
    void StartReadyPending();
    const CachedChunk* ChunkFor(const AudioClipPtr& clip);
    bool Convert(const AudioClip& clip, CachedChunk& cached) const;
    bool ConvertInPlace(const AudioClip& clip, CachedChunk& cached) const;
    void Free(CachedChunk& cached);

    std::string driver_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<Voice> voices_;              // the device thread's, under the device lock
    std::vector<const Uint8*> voiceChunks_;  // what each voice was last given
    std::vector<std::optional<PendingStart>> pending_;
    struct RenderJob {
        AudioClipPtr clip;
#ifndef __EMSCRIPTEN__
        std::jthread thread;
#endif
    };
    std::vector<RenderJob> renderers_;  // joined before the device closes
};

}  // namespace ember
