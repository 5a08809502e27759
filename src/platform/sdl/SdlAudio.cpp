/*
 * Turns sound definitions into samples on demand and mixes them with a streamed tune whenever the
 * device asks for more. A play request goes through PlayEffect into the queue, Synthesize renders
 * the effect once and StartVoice hands it to PullMix; an effect already made skips the queue. The
 * lock "made" covers the queue and the finished effects, "shared" covers the voices and the music,
 * and no method here holds both at once. Voices point into the finished effects, so Close has to
 * end both threads before it clears anything.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/AlsaMessages.h"
#include "presentation/synth/Synthesizer.h"

namespace gv {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kSynthesisThread = false;  // the browser build has no threads: made at first play
#else
constexpr bool kSynthesisThread = true;
#endif

constexpr size_t kMixChannels = 24;  // overlapping effects at most; one more is dropped

// Rounds to the nearest of the 128 steps: 0.25 gives 32, and anything below 1/256 gives 0, which
// is silence.
int MixLevel(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SdlAudio::kFullLevel));
}

// Writes the low bytes of bits in the order asked for: 0x1234 in two bytes is 34 12 little-endian
// and 12 34 big-endian.
void PutBytes(uint8_t* at, uint64_t bits, int bytes, bool bigEndian) {
    for (int b = 0; b < bytes; ++b) {
        int shift = 8 * (bigEndian ? bytes - 1 - b : b);
        at[b] = static_cast<uint8_t>((bits >> shift) & 0xFF);
    }
}

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

std::vector<uint8_t> SdlAudio::ToDeviceFormat(const std::vector<float>& mono, uint16_t format,
                                              int channels) {
    std::vector<uint8_t> out(mono.size() *
                             static_cast<size_t>(channels * (SDL_AUDIO_BITSIZE(format) / 8)));
    WriteDeviceFormat(mono.data(), mono.size(), 1.0f, format, channels, out.data());
    return out;
}

void SdlAudio::WriteDeviceFormat(const float* mono, size_t count, float gain, uint16_t format,
                                 int channels, uint8_t* at) {
    const int bits = SDL_AUDIO_BITSIZE(format);
    const int bytes = bits / 8;
    const bool big = SDL_AUDIO_ISBIGENDIAN(format);
    const bool isFloat = SDL_AUDIO_ISFLOAT(format);
    const bool isSigned = SDL_AUDIO_ISSIGNED(format);
    const double full = std::ldexp(1.0, bits - 1);  // 128, 32768, 2^31
    for (size_t s = 0; s < count; ++s) {
        // Clamped before the conversion, since a level beyond full scale would wrap round to the
        // opposite sign in an integer format.
        float v = std::clamp(mono[s] * gain, -1.0f, 1.0f);
        uint64_t word = 0;
        if (isFloat) {
            uint32_t raw = 0;
            std::memcpy(&raw, &v, sizeof raw);
            word = raw;
        } else {
            // Scaled by full - 1 so that +1 still fits: in 16 bits, 1.0 gives 32767 and -1.0 gives
            // -32767. Unsigned formats are then shifted up by half the range, so in 8 bits -1, 0
            // and 1 become 1, 128 and 255.
            int64_t level = std::llround(static_cast<double>(v) * (full - 1.0));
            if (!isSigned) level += static_cast<int64_t>(full);
            // A negative level keeps its two's complement bits here, and PutBytes takes only the
            // low bytes the format has.
            word = static_cast<uint64_t>(level);
        }
        for (int c = 0; c < channels; ++c, at += bytes) PutBytes(at, word, bytes, big);
    }
}

// Holds the lock for the whole block, so voices and music cannot change halfway through it. The
// mix is mono until the last step, which copies each sample to every channel.
void SdlAudio::PullMix(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (length <= 0) return;
    std::lock_guard<std::mutex> hold(audio->shared);
    if (!audio->music && audio->playing.empty()) {
        std::memset(stream, audio->silence, static_cast<size_t>(length));
        return;
    }
    const size_t frameBytes =
        static_cast<size_t>(audio->channels * (SDL_AUDIO_BITSIZE(audio->format) / 8));
    // With 16-bit stereo a frame is 4 bytes, so a 2048-byte request is 512 frames.
    const size_t frames = static_cast<size_t>(length) / frameBytes;
    std::vector<float>& mixed = audio->mixBuffer;
    // The buffer only grows, so once it has met the largest block the callback no longer allocates
    // for it.
    if (mixed.size() < frames) mixed.resize(frames);
    std::fill(mixed.begin(), mixed.begin() + static_cast<long>(frames), 0.0f);
    if (audio->music) {
        if (audio->musicBuffer.size() < frames) audio->musicBuffer.resize(frames);
        audio->music->Fill(audio->musicBuffer.data(), frames);
        float gain = static_cast<float>(audio->musicLevel.load()) / static_cast<float>(kFullLevel);
        for (size_t i = 0; i < frames; ++i) mixed[i] = audio->musicBuffer[i] * gain;
    }
    float effectsGain =
        static_cast<float>(audio->effectsLevel.load()) / static_cast<float>(kFullLevel);
    for (Playing& voice : audio->playing) {
        const std::vector<int16_t>& samples = voice.sound->samples;
        // The voice's scale undoes the 16-bit packing done in Sound::From, bringing the samples
        // back to their synthesized loudness.
        const float gain = effectsGain * voice.sound->scale;
        // A voice may end inside a block: with 512 frames, a 700-sample effect adds 512 samples,
        // then 188, and is removed after that second block.
        size_t count = std::min(frames, samples.size() - voice.at);
        for (size_t i = 0; i < count; ++i)
            mixed[i] += static_cast<float>(samples[voice.at + i]) * gain;
        voice.at += count;
    }
    std::erase_if(audio->playing, [](const Playing& p) { return p.at >= p.sound->samples.size(); });
    audio->limiter->Process(mixed.data(), frames);
    WriteDeviceFormat(mixed.data(), frames, 1.0f, audio->format, audio->channels, stream);
}

bool SdlAudio::OpenDevice() {
    // 44.1 kHz 16-bit stereo asked for, the rate and the channels taken as the device has them;
    // the format is converted by SDL when it differs. 512 frames: about 12 ms from a hit to its
    // sound, and the device thread, which plays out two buffers before it ends, closes in half
    // the time 1024 took.
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudio::PullMix;
    want.userdata = this;
    SDL_AudioSpec have{};
    // On failure the subsystem is released again, so initedAudio is true only while there is an
    // SDL_QuitSubSystem still owed.
    auto tryOpen = [&]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        initedAudio = true;
        device =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device != 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio = false;
        return false;
    };
    RouteAlsaMessagesToLog();
    noDevice.clear();
    if (!tryOpen()) {
        // Said once, with the rest, when the sounds are loaded: the dummy driver plays them
        // into nothing, so the game runs as if it had sound.
        noDevice = SDL_GetError();
        Log::Debug("Audio: no device (" + noDevice + "), trying the dummy driver");
        // Override: the environment variable would otherwise win over a plain hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpen()) {
            Log::Warning(std::string("Audio: could not open any driver (") + SDL_GetError() +
                         "); the game stays silent");
            return false;
        }
    }
    // PullMix divides by a frame size that includes the channel count, and synthesis needs a real
    // rate, so neither may be zero.
    if (have.freq <= 0 || have.channels == 0) {
        Log::Warning("Audio: the device gave no format; the game stays silent");
        SDL_CloseAudioDevice(device);
        device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio = false;
        return false;
    }
    rate = have.freq;
    format = have.format;
    channels = have.channels;
    silence = have.silence;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    limiter = std::make_unique<Limiter>(rate);
    // StartVoice never goes past this count, so adding a voice does not allocate while the audio
    // thread may be waiting for the lock.
    playing.reserve(kMixChannels);
    // SDL opens a device paused. Everything the callback reads, the limiter included, has to be
    // set before this line starts it.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool SdlAudio::Open(Definitions sounds) {
    Close();
    if (!OpenDevice()) return false;
    opened = true;
    effectDefinitions = std::move(sounds.effects);
    tuneDefinitions = std::move(sounds.tunes);
    ApplyMusicVolume();
    ApplyEffectsVolume();
    // Started after the definitions are in place, because the thread reads them without a lock.
    if (kSynthesisThread) synthesis = std::thread(&SdlAudio::Synthesize, this);
    if (!noDevice.empty())
        Log::Info("Audio: no sound device (" + noDevice + "); playing silently");
    else
        Log::Info("Audio: " + driver + ", " + std::to_string(rate) + " Hz, " +
                  std::to_string(effectDefinitions.size()) + " effects, " +
                  std::to_string(tuneDefinitions.size()) + " tunes");
    return true;
}

SdlAudio::Sound SdlAudio::Sound::From(const std::vector<float>& synthesized) {
    Sound sound;
    float peak = 0;
    for (float v : synthesized) peak = std::max(peak, std::abs(v));
    // The loudest sample uses the full 16-bit range, so quiet effects keep their precision: with a
    // peak of 0.5, a sample of 0.5 is stored as 32767. An all-zero sound has scale 0, and the
    // check on peak below avoids dividing by it.
    sound.scale = peak / 32767.0f;
    sound.samples.resize(synthesized.size());
    for (size_t i = 0; i < synthesized.size(); ++i)
        sound.samples[i] =
            peak > 0 ? static_cast<int16_t>(std::lround(synthesized[i] / sound.scale)) : 0;
    return sound;
}

bool SdlAudio::StartVoice(const Sound& sound) {
    std::lock_guard<std::mutex> hold(shared);
    bool room = playing.size() < kMixChannels;  // when all are busy the effect is dropped
    if (room) playing.push_back({&sound, 0});
    return room;
}

void SdlAudio::Synthesize() {
    std::unique_lock<std::mutex> hold(made);
    for (;;) {
        asked.wait(hold, [this] { return stopping || !wanted.empty(); });
        if (stopping) return;
        // A copy, because the queue entry it comes from is erased below while the name is still in
        // use.
        const std::string name = wanted.front();
        auto it = effects.find(name);
        if (it == effects.end()) it = Make(name, hold);
        // Every play that waited for this effect starts now, overlapping as if asked for apart.
        const size_t waiting = static_cast<size_t>(std::count(wanted.begin(), wanted.end(), name));
        // Counted and erased only after Make, which lets the lock go: plays of the same name
        // queued during the render are included. Three requests by then start three voices.
        std::erase(wanted, name);
        const Sound& sound = it->second;
        // Let go before StartVoice takes the other lock. The reference stays valid, as map nodes
        // do not move and effects are cleared only after this thread has been joined.
        hold.unlock();
        if (!sound.samples.empty())
            for (size_t i = 0; i < waiting; ++i) StartVoice(sound);
        hold.lock();
    }
}

std::map<std::string, SdlAudio::Sound>::iterator SdlAudio::Make(
    const std::string& name, std::unique_lock<std::mutex>& hold) {
    // The definitions are not changed while the sound is open.
    const SoundDefinition& definition = effectDefinitions.at(name);
    // Rendering is the slow part; with the lock held, a PlayEffect call would wait for it.
    hold.unlock();
    Sound sound = Sound::From(Synthesizer(rate).Render(definition));
    hold.lock();
    return effects.emplace(name, std::move(sound)).first;
}

void SdlAudio::StopSynthesis() {
    {
        std::lock_guard<std::mutex> hold(made);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep. A render under way is finished first; plays still queued are dropped.
        stopping = true;
    }
    asked.notify_all();
    if (synthesis.joinable()) synthesis.join();
    std::lock_guard<std::mutex> hold(made);
    // Reset so that a later Open can start a new thread.
    stopping = false;
    wanted.clear();
}

void SdlAudio::Close() {
    StopSynthesis();
    // Closing waits for the audio thread to leave the mix: it lets go of the sounds here.
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    // The voices go before the effects they point into. No lock is needed, as both other threads
    // have ended by now.
    playing.clear();
    limiter.reset();
    effects.clear();
    music.reset();
    effectDefinitions.clear();
    tuneDefinitions.clear();
    if (initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio = false;
    opened = false;
    driver.clear();
}

// Counts up from _0 and stops at the first gap: with _0, _1 and _3 defined the answer is 2, and _3
// is never picked.
int SdlAudio::Variants(const std::string& name) const {
    if (effectDefinitions.count(name)) return 1;
    int count = 0;
    while (effectDefinitions.count(name + "_" + std::to_string(count))) ++count;
    return count;
}

bool SdlAudio::PlayEffect(const std::string& name) {
    if (!opened) return false;
    std::string chosen = name;
    if (!effectDefinitions.count(name)) {
        int count = Variants(name);
        if (count == 0) {
            if (unknown.insert(name).second)
                Log::Warning("Audio: no sound effect named \"" + name + "\"");
            return false;
        }
        // A xorshift step: a nonzero state never becomes zero, and zero would stay zero, so the
        // seed must not be 0. With three variants the remainder is 0 to 2, matching the suffixes
        // Variants counted.
        pick ^= pick << 13;
        pick ^= pick >> 17;
        pick ^= pick << 5;
        chosen = name + "_" + std::to_string(pick % static_cast<uint32_t>(count));
    }
    const Sound* sound = nullptr;
    {
        std::unique_lock<std::mutex> hold(made);
        auto it = effects.find(chosen);
        if (it == effects.end()) {
            if (kSynthesisThread) {
                // Its first play: it starts once the synthesis thread has made it.
                wanted.push_back(chosen);
                asked.notify_one();
                // True here means queued; whether a channel is free is decided when the voice
                // starts.
                return true;
            }
            it = Make(chosen, hold);
        }
        sound = &it->second;
    }
    return !sound->samples.empty() && StartVoice(*sound);
}

bool SdlAudio::PlayMusic(const std::string& name) {
    if (!opened) return false;
    auto def = tuneDefinitions.find(name);
    if (def == tuneDefinitions.end()) {
        Log::Warning("Audio: no music named \"" + name + "\"");
        return false;
    }
    // Built before the lock is taken, so the audio thread does not wait for the construction.
    auto stream = std::make_unique<MusicStream>(def->second, rate);
    {
        std::lock_guard<std::mutex> hold(shared);
        music.swap(stream);
    }
    return true;  // the tune replaced is freed here, off the audio thread
}

void SdlAudio::StopMusic() {
    if (!opened) return;
    // Declared outside the locked block, so the old stream is destroyed after the lock is
    // released.
    std::unique_ptr<MusicStream> stopped;
    {
        std::lock_guard<std::mutex> hold(shared);
        music.swap(stopped);
    }
}

bool SdlAudio::MusicPlaying() const {
    // The mix never drops the stream, so this holds from PlayMusic until StopMusic or Close.
    return opened && music != nullptr;
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void SdlAudio::SetEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyEffectsVolume();
}

// The parameters hide the members music (the stream) and effectsLevel (the atomic level); only the
// settings are written here, and the Apply calls update the levels.
void SdlAudio::SetVolumeSettings(float music, float effectsLevel) {
    musicSetting = std::clamp(music, 0.0f, 1.0f);
    effectsSetting = std::clamp(effectsLevel, 0.0f, 1.0f);
    ApplyMusicVolume();
    ApplyEffectsVolume();
}

void SdlAudio::ApplyMusicVolume() {
    // Volume and setting multiply: 0.5 and 0.5 give level 32 of 128. The level is atomic, so the
    // callback picks it up at its next block without the setters taking the lock.
    musicLevel.store(MixLevel(musicVolume * musicSetting));
}

void SdlAudio::ApplyEffectsVolume() {
    effectsLevel.store(MixLevel(effectsVolume * effectsSetting));
}

}  // namespace gv
