#include "engine/audio/MixerAudioBackend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio/MixerLibrary.hpp"

namespace ember {

namespace {

// Only reached once Open has found the library.
const MixerLibrary& Mixer() {
    return *MixerLibrary::Get();
}

// Mono: every clip is mono and nothing is panned, so a stereo mix would only hold each clip's
// samples twice (the music alone is megabytes). A device that wants two channels is fed both
// by SDL.
bool OpenMixer() {
    return Mixer().OpenAudio(44100, AUDIO_S16SYS, 1, 512) == 0;
}

// Takes a reference on SDL audio with the given driver and opens the mixer on it; on failure
// nothing is held and the SDL error is left set.
bool OpenOnDriver(const std::string& driver) {
    // The hint overrides SDL_AUDIODRIVER for this one init; resetting it restores the variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) return false;
    // Somebody else may keep the subsystem alive on the failed driver: switch it over.
    const char* current = SDL_GetCurrentAudioDriver();
    if ((!current || driver != current) && SDL_AudioInit(driver.c_str()) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (OpenMixer()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int ToMixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    Mixer().QuerySpec(&frequency_, &format_, &channels_);
    mixerChannels_ = Mixer().AllocateChannels(-1);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string_view fallbackDriver) {
    if (std::string error; !MixerLibrary::Get(&error)) {
        spdlog::warn("no sound ({}): sources only keep time", error);
        return nullptr;
    }
    if (Mixer().QuerySpec(nullptr, nullptr, nullptr) != 0) {
        // Two systems numbering the same mixer channels would cut each other off.
        spdlog::warn("audio mixer already open in this process: this world runs silent");
        return nullptr;
    }
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (OpenMixer()) return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        error = SDL_GetError();
    }
    spdlog::warn("no audio device ({}): running silent", error);
    if (OpenOnDriver(std::string(fallbackDriver)))
        return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
    spdlog::debug("audio driver \"{}\" failed too ({}): sources only keep time", fallbackDriver,
                  SDL_GetError());
    return nullptr;
}

MixerAudioBackend::~MixerAudioBackend() {
    renderers_.clear();  // joins: a render in flight finishes before anything goes
    Mixer().HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Free(cached);
    chunks_.clear();
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::ReserveVoices(int count) {
    if (static_cast<int>(voiceChunks_.size()) < count) {
        voiceChunks_.resize(count, nullptr);
        pending_.resize(count);
    }
    if (count <= mixerChannels_) return;
    // Grow in steps so a burst of new sources does not reallocate the mixer each time.
    mixerChannels_ = Mixer().AllocateChannels((count + 7) / 8 * 8);
}

void MixerAudioBackend::Start(int voice, const AudioClipPtr& clip, bool loop, float gain) {
    ReserveVoices(voice + 1);
    if (clip && !clip->IsRendered() && !chunks_.contains(clip.get())) {
        Halt(voice);
        pending_[voice] = PendingStart{clip, loop, gain, SDL_GetTicks64()};
        RenderAhead(clip);
        return;
    }
    Play(voice, clip, loop, gain);
}

void MixerAudioBackend::Play(int voice, const AudioClipPtr& clip, bool loop, float gain) {
    pending_[voice].reset();
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (!chunk) {
        Halt(voice);
        return;
    }
    // Volume before play: the first mixed buffer already has the right level.
    Mixer().Volume(voice, ToMixerVolume(gain));
    if (Mixer().PlayChannelTimed(voice, chunk, loop ? -1 : 0, -1) < 0) {
        spdlog::debug("audio: cannot play \"{}\" ({})", clip->name, Mix_GetError());
        voiceChunks_[voice] = nullptr;
        return;
    }
    voiceChunks_[voice] = chunk;
}

void MixerAudioBackend::RenderAhead(const AudioClipPtr& clip) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the clip is made on the spot.
    clip->Samples();
#else
    // Finished renders are joined (at once: their work is done); one worker per clip.
    std::erase_if(renderers_, [](const RenderJob& r) { return r.clip->IsRendered(); });
    for (const RenderJob& r : renderers_)
        if (r.clip == clip) return;
    renderers_.push_back({clip, std::jthread([clip] { clip->Samples(); })});
#endif
}

void MixerAudioBackend::StartReadyPending() {
    const Uint64 now = SDL_GetTicks64();
    for (int voice = 0; voice < static_cast<int>(pending_.size()); ++voice) {
        std::optional<PendingStart>& p = pending_[voice];
        if (!p || !p->clip->IsRendered()) continue;
        const double waited = static_cast<double>(now - p->askedAt) / 1000.0;
        if (!p->loop && waited > kLatestStart) {
            p.reset();  // a cue heard this late would only confuse
            continue;
        }
        PendingStart start = std::move(*p);
        Play(voice, start.clip, start.loop, start.gain);
    }
}

void MixerAudioBackend::Halt(int voice) {
    if (voice >= static_cast<int>(voiceChunks_.size())) return;
    Mixer().HaltChannel(voice);
    voiceChunks_[voice] = nullptr;
    pending_[voice].reset();
}

void MixerAudioBackend::SetGain(int voice, float gain) {
    if (voice < static_cast<int>(pending_.size()) && pending_[voice]) pending_[voice]->gain = gain;
    if (voice < mixerChannels_) Mixer().Volume(voice, ToMixerVolume(gain));
}

bool MixerAudioBackend::Sounding(int voice, double elapsed) const {
    if (voice >= static_cast<int>(voiceChunks_.size())) return false;
    if (const auto& p = pending_[voice])  // as if it had started when asked
        return p->loop || elapsed < p->clip->Length();
    if (!voiceChunks_[voice]) return false;
    return Mixer().Playing(voice) != 0 && Mixer().GetChunk(voice) == voiceChunks_[voice];
}

void MixerAudioBackend::Collect() {
    StartReadyPending();
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Free(it->second);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (!it->second.clip.expired()) return it->second.chunk;
        Free(it->second);  // a dead clip's address, reused by a new one
        chunks_.erase(it);
    }
    CachedChunk& cached = chunks_[clip.get()];
    cached.clip = clip;
    if (!Convert(*clip, cached.pcm) || cached.pcm.empty()) return nullptr;
    cached.chunk = Mixer().QuickLoad_RAW(cached.pcm.data(), static_cast<Uint32>(cached.pcm.size()));
    // The mixer's copy is the one played: a lazy clip's own samples can go (rendered again only
    // if something asks for them).
    if (cached.chunk) clip->ReleaseSamples();
    return cached.chunk;
}

bool MixerAudioBackend::Convert(const AudioClip& clip, std::vector<Uint8>& pcm) const {
    const std::vector<float>& samples = clip.Samples();
    if (samples.empty() || clip.sampleRate <= 0) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        spdlog::error("audio: cannot convert \"{}\" to the device format ({})", clip.name,
                      SDL_GetError());
        return false;
    }
    // At the clip's own rate the samples are converted a slice at a time, straight into a
    // buffer of the final size: the music is a million samples, and a whole-clip conversion
    // would hold three copies of it at once. A new rate is resampled in one go, so the clip keeps
    // its exact length (a loop stays seamless).
    const std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    const bool sameRate = clip.sampleRate == frequency_;
    const std::size_t slice = sameRate ? std::size_t{4096} : samples.size();
    pcm.clear();
    if (sameRate) pcm.reserve(samples.size() * frame);
    std::vector<Uint8> work;
    for (std::size_t at = 0; at < samples.size(); at += slice) {
        const std::size_t n = std::min(slice, samples.size() - at);
        cvt.len = static_cast<int>(n * sizeof(float));
        work.resize(static_cast<std::size_t>(cvt.len) * std::max(1, cvt.len_mult));
        auto* in = reinterpret_cast<float*>(work.data());
        std::transform(samples.begin() + static_cast<std::ptrdiff_t>(at),
                       samples.begin() + static_cast<std::ptrdiff_t>(at + n), in, [](float s) {
                           return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
                       });
        cvt.buf = work.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            spdlog::error("audio: converting \"{}\" failed ({})", clip.name, SDL_GetError());
            return false;
        }
        const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : work.size();
        if (!sameRate) {  // the one slice is the clip: keep it without another copy
            work.resize(frame ? bytes / frame * frame : bytes);
            work.shrink_to_fit();
            pcm = std::move(work);
            return true;
        }
        pcm.insert(pcm.end(), work.begin(), work.begin() + static_cast<std::ptrdiff_t>(bytes));
    }
    pcm.resize(frame ? pcm.size() / frame * frame : pcm.size());
    return true;
}

void MixerAudioBackend::Free(CachedChunk& cached) {
    if (!cached.chunk) return;
    for (auto& c : voiceChunks_)
        if (c == cached.chunk) c = nullptr;
    Mixer().FreeChunk(cached.chunk);  // halts any channel still playing it
    cached.chunk = nullptr;
}

}  // namespace ember
