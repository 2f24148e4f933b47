#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioBackend.hpp"

namespace ember {

// SDL2_mixer output: one mixer channel per voice and one chunk per clip, converted once to the
// device format and kept while anybody holds the clip. Holds one reference on SDL's audio
// subsystem and the open mixer for its lifetime.
//
// A lazy clip not yet rendered is rendered on a worker thread, never in the frame: its voice
// counts as sounding meanwhile and starts once the samples are there (a loop at any time, a
// one-shot only while it is still timely).
class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the sound device. Where there is none, logs one line and opens SDL's fallbackDriver
    // instead (silent, but the mixer still plays in real time). nullptr when neither opens or
    // the mixer is already open elsewhere in the process.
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

    int CachedChunkCount() const { return static_cast<int>(chunks_.size()); }
    // One-shots that wait longer than this for their samples are dropped, not played late.
    static constexpr double kLatestStart = 0.15;

  private:
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> pcm;  // owned here: the chunk only points at it
        Mix_Chunk* chunk = nullptr;
    };

    struct PendingStart {
        AudioClipPtr clip;
        bool loop = false;
        float gain = 1;
        Uint64 askedAt = 0;  // SDL ticks
    };

    MixerAudioBackend();
    void Play(int voice, const AudioClipPtr& clip, bool loop, float gain);
    void RenderAhead(const AudioClipPtr& clip);
    void StartReadyPending();
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    bool Convert(const AudioClip& clip, std::vector<Uint8>& pcm) const;
    void Free(CachedChunk& cached);

    std::string driver_;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int mixerChannels_ = 0;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<Mix_Chunk*> voiceChunks_;
    std::vector<std::optional<PendingStart>> pending_;
    struct RenderJob {
        AudioClipPtr clip;
#ifndef __EMSCRIPTEN__
        std::jthread thread;
#endif
    };
    std::vector<RenderJob> renderers_;  // joined before the mixer closes
};

}  // namespace ember
