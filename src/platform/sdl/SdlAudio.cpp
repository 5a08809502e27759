#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "presentation/synth/SoundBank.h"

namespace gv {
namespace {

constexpr int kMusicChannel = 0;  // reserved, so effects never cut the music
constexpr int kMixChannels = 24;  // the music and up to 23 overlapping effects

int MixLevel(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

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
    const int bits = SDL_AUDIO_BITSIZE(format);
    const int bytes = bits / 8;
    const bool big = SDL_AUDIO_ISBIGENDIAN(format);
    const bool isFloat = SDL_AUDIO_ISFLOAT(format);
    const bool isSigned = SDL_AUDIO_ISSIGNED(format);
    std::vector<uint8_t> out(mono.size() * static_cast<size_t>(channels * bytes));
    uint8_t* at = out.data();
    for (float sample : mono) {
        float v = std::clamp(sample, -1.0f, 1.0f);
        uint64_t word = 0;
        if (isFloat) {
            uint32_t raw = 0;
            std::memcpy(&raw, &v, sizeof raw);
            word = raw;
        } else {
            const double full = std::ldexp(1.0, bits - 1);  // 128, 32768, 2^31
            int64_t level = std::llround(static_cast<double>(v) * (full - 1.0));
            if (!isSigned) level += static_cast<int64_t>(full);
            word = static_cast<uint64_t>(level);
        }
        for (int c = 0; c < channels; ++c, at += bytes) PutBytes(at, word, bytes, big);
    }
    return out;
}

bool SdlAudio::OpenDevice() {
    auto tryOpen = [this]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        initedAudio = true;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio = false;
        return false;
    };
    if (!tryOpen()) {
        Log::Info(std::string("Audio: no device (") + SDL_GetError() +
                  "), trying the dummy driver");
        // Override: the environment variable would otherwise win over a plain hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpen()) {
            Log::Warning(std::string("Audio: could not open any driver (") + SDL_GetError() +
                         "); the game stays silent");
            return false;
        }
    }
    int frequency = 0;
    Uint16 obtained = 0;
    if (Mix_QuerySpec(&frequency, &obtained, &channels) == 0 || frequency <= 0 || channels <= 0) {
        Log::Warning("Audio: the device gave no format; the game stays silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio = false;
        return false;
    }
    rate = frequency;
    format = obtained;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    mixChannels = Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(1);
    return true;
}

bool SdlAudio::Open(const ResourceLibrary& library) {
    Close();
    if (!OpenDevice()) return false;
    opened = true;
    try {
        AddSounds(SoundBank::Load(library, rate));
    } catch (...) {
        Close();
        throw;
    }
    ApplyMusicVolume();
    ApplyEffectsVolume();
    Log::Info("Audio: " + driver + ", " + std::to_string(rate) + " Hz, " +
              std::to_string(effects.size()) + " effects, " + std::to_string(tunes.size()) +
              " tunes");
    return true;
}

void SdlAudio::AddSounds(const SoundBank& bank) {
    auto add = [this](std::map<std::string, Sound>& into, const std::string& name,
                      const std::vector<float>& samples) {
        Sound& sound = into[name];
        sound.pcm = ToDeviceFormat(samples, format, channels);
        sound.chunk = Mix_QuickLoad_RAW(sound.pcm.data(), static_cast<Uint32>(sound.pcm.size()));
        if (!sound.chunk) Log::Warning("Audio: could not load \"" + name + "\": " + Mix_GetError());
    };
    for (const auto& [name, samples] : bank.Effects()) add(effects, name, samples);
    for (const auto& [name, samples] : bank.Tunes()) add(tunes, name, samples);
}

void SdlAudio::Close() {
    if (opened) {
        Mix_HaltChannel(-1);
        for (auto* sounds : {&effects, &tunes})
            for (auto& [name, sound] : *sounds)
                if (sound.chunk) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
    }
    effects.clear();
    tunes.clear();
    if (initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio = false;
    opened = false;
    driver.clear();
}

int SdlAudio::Variants(const std::string& name) const {
    if (effects.count(name)) return 1;
    int count = 0;
    while (effects.count(name + "_" + std::to_string(count))) ++count;
    return count;
}

bool SdlAudio::PlayEffect(const std::string& name) {
    if (!opened) return false;
    auto it = effects.find(name);
    if (it == effects.end()) {
        int count = Variants(name);
        if (count == 0) {
            if (unknown.insert(name).second)
                Log::Warning("Audio: no sound effect named \"" + name + "\"");
            return false;
        }
        pick ^= pick << 13;
        pick ^= pick >> 17;
        pick ^= pick << 5;
        it = effects.find(name + "_" + std::to_string(pick % static_cast<uint32_t>(count)));
    }
    if (!it->second.chunk) return false;
    // -1: the first free effect channel; when all are busy the effect is dropped.
    return Mix_PlayChannel(-1, it->second.chunk, 0) >= 0;
}

bool SdlAudio::PlayMusic(const std::string& name) {
    if (!opened) return false;
    auto it = tunes.find(name);
    if (it == tunes.end() || !it->second.chunk) {
        Log::Warning("Audio: no music named \"" + name + "\"");
        return false;
    }
    Mix_HaltChannel(kMusicChannel);
    ApplyMusicVolume();
    return Mix_PlayChannel(kMusicChannel, it->second.chunk, -1) == kMusicChannel;
}

void SdlAudio::StopMusic() {
    if (opened) Mix_HaltChannel(kMusicChannel);
}

bool SdlAudio::MusicPlaying() const {
    return opened && Mix_Playing(kMusicChannel) != 0;
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void SdlAudio::SetEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyEffectsVolume();
}

void SdlAudio::SetVolumeSettings(float music, float effectsLevel) {
    musicSetting = std::clamp(music, 0.0f, 1.0f);
    effectsSetting = std::clamp(effectsLevel, 0.0f, 1.0f);
    ApplyMusicVolume();
    ApplyEffectsVolume();
}

void SdlAudio::ApplyMusicVolume() {
    if (opened) Mix_Volume(kMusicChannel, MixLevel(musicVolume * musicSetting));
}

void SdlAudio::ApplyEffectsVolume() {
    if (!opened) return;
    int level = MixLevel(effectsVolume * effectsSetting);
    for (int c = kMusicChannel + 1; c < mixChannels; ++c) Mix_Volume(c, level);
}

}  // namespace gv
