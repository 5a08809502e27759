#pragma once
// SdlAudio: plays the game's synthesized sounds through an SDL audio device. Effects are
// synthesized at the device's rate on a thread of their own, the ones asked for first, and kept as
// samples, so no frame waits for a synthesis: an effect asked for before it is made starts as soon
// as it is (a few milliseconds late, on its first play only). They play as one-shots that may
// overlap. The music is streamed from a MusicStream, so a long tune costs no render at start and no
// buffer. The device's callback does the whole mix on the audio thread: the music piece by piece,
// every playing effect on top, then a limiter (Limiter), so stacked effects never reach full scale
// and clip. (The mix is all ours: a mixer library would add nothing but its decoders' libraries,
// 2-3 MB resident.) With no audio device it falls back to the dummy driver, and when even that
// fails every call quietly does nothing, so the game runs the same without sound.
//
// Create it after SDL_Init and destroy it before SDL_Quit.
//
// Volumes: the music level (driven by the game's ramps) and the effects level multiply the
// player's volume settings.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "presentation/synth/Limiter.h"
#include "presentation/synth/MusicDefinition.h"
#include "presentation/synth/MusicStream.h"
#include "presentation/synth/SoundBank.h"
#include "presentation/synth/SoundDefinition.h"

namespace gv {

class ResourceLibrary;

class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Every sound of the game's data, read (SoundBank::Read) on the thread that reads the rest
    // of it.
    using Definitions = SoundBank::Definitions;
    // Opens the device for these sounds; may run on a thread of its own. Each
    // effect is synthesized when first played, so start-up and memory pay only for the sounds
    // heard. False (and silent) when no audio at all could be opened.
    bool Open(Definitions sounds);
    // Both at once.
    bool Open(const ResourceLibrary& library) { return Open(SoundBank::Read(library)); }
    bool Ready() const { return opened; }
    // The driver in use ("pulseaudio", "alsa", "dummy", ...); empty when silent.
    const std::string& Driver() const { return driver; }
    int SampleRate() const { return rate; }

    // Plays an effect once by its full name ("Click", "MonsterDeath_2"); a name with variants
    // ("MonsterDeath") plays one of them at random. False when silent, the name is unknown or
    // every mixing channel is busy.
    bool PlayEffect(const std::string& name);
    // The number of variants of an effect (1 for a plain one, 0 when unknown).
    int Variants(const std::string& name) const;
    // Starts a tune looping from its start, replacing the one playing. False when unknown.
    bool PlayMusic(const std::string& name);
    void StopMusic();
    bool MusicPlaying() const;

    void SetMusicVolume(float volume);    // 0..1
    void SetEffectsVolume(float volume);  // 0..1
    float MusicVolume() const { return musicVolume; }
    // The levels' scale: a level of kFullLevel plays at the sound's own loudness.
    static constexpr int kFullLevel = 128;
    // The music's level as the stream applies it, 0..kFullLevel.
    int MusicLevel() const { return musicLevel.load(); }
    float EffectsVolume() const { return effectsVolume; }
    // The player's settings (0..1 each), applied on top of the levels above.
    void SetVolumeSettings(float music, float effects);

    // Mono float samples as interleaved PCM in an SDL audio format, every channel the same.
    static std::vector<uint8_t> ToDeviceFormat(const std::vector<float>& mono, uint16_t format,
                                               int channels);
    // The same into out, which holds mono.size() * channels samples of the format.
    static void WriteDeviceFormat(const float* mono, size_t count, float gain, uint16_t format,
                                  int channels, uint8_t* out);

  private:
    // An effect as kept: mono, at the device's rate, in 16 bits scaled to its own peak (half
    // the memory of floats; the device gets 16 bits in the end anyway).
    struct Sound {
        std::vector<int16_t> samples;
        float scale = 0;  // what one step of a sample is worth
        static Sound From(const std::vector<float>& synthesized);
    };
    // An effect being played: its sound (kept in effects, which outlive every voice) and how far.
    struct Playing {
        const Sound* sound = nullptr;
        size_t at = 0;
    };
    bool OpenDevice();
    // Starts the effect's samples playing, under the audio lock; false when no channel is free.
    bool StartVoice(const Sound& sound);
    // The synthesis thread: makes each effect asked for, then starts the plays that waited for it.
    void Synthesize();
    // Synthesizes the effect, with the lock let go meanwhile, and keeps it.
    std::map<std::string, Sound>::iterator Make(const std::string& name,
                                                std::unique_lock<std::mutex>& hold);
    void StopSynthesis();
    // Runs on the audio thread: the next piece of the mix into the device's buffer.
    static void PullMix(void* self, Uint8* stream, int length);
    void ApplyMusicVolume();
    void ApplyEffectsVolume();
    void Close();

    SDL_AudioDeviceID device = 0;
    uint8_t silence = 0;  // the device format's silent byte
    bool opened = false;
    bool initedAudio = false;
    std::string driver;
    std::string noDevice;  // why no real device opened (the dummy driver plays instead)
    int rate = 0;
    uint16_t format = 0;
    int channels = 0;

    std::map<std::string, SoundDefinition> effectDefinitions;  // read only once opened
    std::map<std::string, MusicDefinition> tuneDefinitions;

    // Shared with the synthesis thread, under this lock. An effect's samples never move once
    // made (map nodes stay put), so a voice may point at them.
    std::mutex made;
    std::condition_variable asked;
    std::map<std::string, Sound> effects;  // synthesized so far
    std::deque<std::string> wanted;        // plays waiting for their effect, in order
    bool stopping = false;
    std::thread synthesis;

    // Shared with the audio thread, under this lock.
    std::mutex shared;
    std::unique_ptr<MusicStream> music;
    std::vector<Playing> playing;
    std::vector<float> musicBuffer;    // audio thread only
    std::vector<float> mixBuffer;      // audio thread only
    std::unique_ptr<Limiter> limiter;  // audio thread only once opened
    std::atomic<int> musicLevel{kFullLevel};
    std::atomic<int> effectsLevel{kFullLevel};
    std::set<std::string> unknown;  // names already warned about, so a caller cannot flood the log
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    float musicSetting = 1.0f;
    float effectsSetting = 1.0f;
    uint32_t pick = 0x2545F491u;  // variant choice: looks only, so its own stream
};

}  // namespace gv
