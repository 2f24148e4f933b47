#include "engine/audio/MixerAudioBackend.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ember {

namespace {

// One mixer per process: two systems numbering the same voices would cut each other off.
std::atomic<bool> gOpen{false};

int ToVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

// Holds the device thread off the voices while the frame changes them.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

void MixerAudioBackend::MixVoices(std::vector<Voice>& voices, SDL_AudioFormat format, Uint8 silence,
                                  Uint8* stream, int len) {
    std::memset(stream, silence, static_cast<std::size_t>(std::max(0, len)));
    for (Voice& v : voices) {
        int index = 0;
        while (v.data && index < len) {
            const auto n =
                static_cast<int>(std::min(static_cast<std::size_t>(len - index), v.length - v.at));
            SDL_MixAudioFormat(stream + index, v.data + v.at, format, static_cast<Uint32>(n),
                               v.volume);
            index += n;
            v.at += static_cast<std::size_t>(n);
            if (v.at < v.length) continue;
            v.at = 0;
            if (!v.loop) v.data = nullptr;
        }
    }
}

void SDLCALL MixerAudioBackend::Mix(void* self, Uint8* stream, int len) {
    auto& b = *static_cast<MixerAudioBackend*>(self);
    MixVoices(b.voices_, b.spec_.format, b.spec_.silence, stream, len);
}

// 16-bit mono at 44.1 kHz, whatever the device: SDL converts for one that differs, and the
// clips are held once, at their own rate and channel count.
bool MixerAudioBackend::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &MixerAudioBackend::Mix;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (!device_) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Takes a reference on SDL audio with the given driver and opens the device on it; on failure
// nothing is held and the SDL error is left set.
bool MixerAudioBackend::OpenOnDriver(const std::string& driver) {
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
    if (OpenDevice()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string_view fallbackDriver) {
    if (bool open = false; !gOpen.compare_exchange_strong(open, true)) {
        spdlog::warn("audio mixer already open in this process: this world runs silent");
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (backend->OpenDevice()) return backend;
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        error = SDL_GetError();
    }
    spdlog::warn("no audio device ({}): running silent", error);
    if (backend->OpenOnDriver(std::string(fallbackDriver))) return backend;
    spdlog::debug("audio driver \"{}\" failed too ({}): sources only keep time", fallbackDriver,
                  SDL_GetError());
    return nullptr;  // the destructor gives the process's mixer back
}

MixerAudioBackend::~MixerAudioBackend() {
    renderers_.clear();  // joins: a render in flight finishes before anything goes
    if (device_) {
        SDL_CloseAudioDevice(device_);  // the device thread is gone after this
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gOpen = false;
}

bool MixerAudioBackend::IsOpen() {
    return gOpen;
}

void MixerAudioBackend::ReserveVoices(int count) {
    if (static_cast<int>(voiceChunks_.size()) >= count) return;
    voiceChunks_.resize(static_cast<std::size_t>(count), nullptr);
    pending_.resize(static_cast<std::size_t>(count));
    const DeviceLock lock(device_);
    voices_.resize(static_cast<std::size_t>(count));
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
    const CachedChunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (!chunk || !chunk->data) {
        Halt(voice);
        return;
    }
    {
        const DeviceLock lock(device_);
        voices_[voice] = {chunk->data, chunk->bytes, 0, loop, ToVolume(gain)};
    }
    voiceChunks_[voice] = chunk->data;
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
    {
        const DeviceLock lock(device_);
        voices_[voice].data = nullptr;
    }
    voiceChunks_[voice] = nullptr;
    pending_[voice].reset();
}

void MixerAudioBackend::SetGain(int voice, float gain) {
    if (voice >= static_cast<int>(voiceChunks_.size())) return;
    if (pending_[voice]) pending_[voice]->gain = gain;
    const DeviceLock lock(device_);
    voices_[voice].volume = ToVolume(gain);
}

bool MixerAudioBackend::Sounding(int voice, double elapsed) const {
    if (voice >= static_cast<int>(voiceChunks_.size())) return false;
    if (const auto& p = pending_[voice])  // as if it had started when asked
        return p->loop || elapsed < p->clip->Length();
    if (!voiceChunks_[voice]) return false;
    const DeviceLock lock(device_);
    return voices_[voice].data == voiceChunks_[voice];
}

int MixerAudioBackend::PlayingVoices() const {
    const DeviceLock lock(device_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.data; }));
}

std::span<const Uint8> MixerAudioBackend::ChunkOf(const AudioClip& clip) const {
    auto it = chunks_.find(&clip);
    if (it == chunks_.end() || !it->second.data) return {};
    return {it->second.data, it->second.bytes};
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

const MixerAudioBackend::CachedChunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (!it->second.clip.expired()) return &it->second;
        Free(it->second);  // a dead clip's address, reused by a new one
        chunks_.erase(it);
    }
    CachedChunk& cached = chunks_[clip.get()];
    cached.clip = clip;
    // The mixer's copy is the one played: a lazy clip's own samples go (rendered again only if
    // something asks for them).
    if (!ConvertInPlace(*clip, cached)) {
        if (!Convert(*clip, cached)) return nullptr;
        clip->ReleaseSamples();
    }
    if (!cached.data) return nullptr;
    return &cached;
}

bool MixerAudioBackend::Convert(const AudioClip& clip, CachedChunk& cached) const {
    std::vector<Uint8>& pcm = cached.pcm;
    const std::vector<float>& samples = clip.Samples();
    if (samples.empty() || clip.sampleRate <= 0) return false;
    const SDL_AudioFormat format = spec_.format;
    const int channels = spec_.channels, frequency = spec_.freq;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format,
                          static_cast<Uint8>(channels), frequency) < 0) {
        spdlog::error("audio: cannot convert \"{}\" to the device format ({})", clip.name,
                      SDL_GetError());
        return false;
    }
    // At the clip's own rate the samples are converted a slice at a time, straight into a
    // buffer of the final size: the music is a million samples, and a whole-clip conversion
    // would hold three copies of it at once. A new rate is resampled in one go, so the clip keeps
    // its exact length (a loop stays seamless).
    const std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const bool sameRate = clip.sampleRate == frequency;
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
            cached.data = pcm.empty() ? nullptr : pcm.data();
            cached.bytes = pcm.size();
            return true;
        }
        pcm.insert(pcm.end(), work.begin(), work.begin() + static_cast<std::ptrdiff_t>(bytes));
    }
    pcm.resize(frame ? pcm.size() / frame * frame : pcm.size());
    cached.data = pcm.empty() ? nullptr : pcm.data();
    cached.bytes = pcm.size();
    return true;
}

// A lazy clip at the device rate (every clip of the game) is converted inside its own samples,
// a slice at a time, each slice's 16-bit samples moved down behind the ones before: the music
// is megabytes, and a copy beside its samples would double them for a moment. The samples'
// pages past the converted ones go back to the system.
bool MixerAudioBackend::ConvertInPlace(const AudioClip& clip, CachedChunk& cached) const {
#ifdef __EMSCRIPTEN__
    (void)clip;
    (void)cached;
    return false;
#else
    if (!clip.IsLazy() || clip.sampleRate != spec_.freq || spec_.channels != 1 ||
        SDL_AUDIO_BITSIZE(spec_.format) != 16)
        return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, spec_.format, 1, spec_.freq) <
            0 ||
        cvt.len_mult != 1)
        return false;
    std::vector<float> samples = clip.TakeSamples();
    auto* bytes = reinterpret_cast<Uint8*>(samples.data());
    constexpr std::size_t kSlice = 4096;
    for (std::size_t at = 0; at < samples.size(); at += kSlice) {
        const std::size_t n = std::min(kSlice, samples.size() - at);
        std::transform(samples.begin() + static_cast<std::ptrdiff_t>(at),
                       samples.begin() + static_cast<std::ptrdiff_t>(at + n),
                       samples.begin() + static_cast<std::ptrdiff_t>(at), [](float s) {
                           return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
                       });
        cvt.buf = bytes + at * sizeof(float);
        cvt.len = static_cast<int>(n * sizeof(float));
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            spdlog::error("audio: converting \"{}\" failed ({})", clip.name, SDL_GetError());
            return true;  // taken, and nothing to play
        }
        std::memmove(bytes + at * 2, cvt.buf, n * 2);
    }
    const std::size_t kept = samples.size() * 2;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t from = (begin + kept + page - 1) / page * page;
    const std::uintptr_t to = (begin + samples.size() * sizeof(float)) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    cached.converted = std::move(samples);
    cached.data = kept ? bytes : nullptr;
    cached.bytes = kept;
    return true;
#endif
}

void MixerAudioBackend::Free(CachedChunk& cached) {
    if (!cached.data) return;
    const Uint8* data = cached.data;
    for (auto& c : voiceChunks_)
        if (c == data) c = nullptr;
    {
        const DeviceLock lock(device_);  // no voice plays it any more
        for (Voice& v : voices_)
            if (v.data == data) v.data = nullptr;
    }
    std::vector<Uint8>().swap(cached.pcm);
    std::vector<float>().swap(cached.converted);
    cached.data = nullptr;
    cached.bytes = 0;
}

}  // namespace ember
