// Playing the synthesized sounds through the audio device: the conversion to the device's sample format,
// the fall-back to the dummy driver, one-shots, variants, the looping music and its volume.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioPort.h"
#include "presentation/synth/Limiter.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// One output format and the exact bytes the three samples must become: three times the channel
// count times the sample size, so 16-bit stereo gives 12.
struct FormatCase {
    const char* what;
    uint16_t format;
    int channels;
    std::vector<uint8_t> bytes;  // of the samples 1, -1, 0
};

TEST(SdlAudio, ConvertsToEveryDeviceFormatWithEveryChannelTheSame) {
    // The integer formats scale evenly both ways: at 16 bits, 1 becomes 32767 (0x7FFF) and -1
    // becomes -32767 (0x8001), not -32768. Unsigned formats add half the range, so at 8 bits the
    // samples 1, -1, 0 become 255, 1 and 128. In stereo each sample is written twice before the
    // next one.
    const FormatCase cases[] = {
        {"signed 16-bit little-endian stereo",
         AUDIO_S16LSB,
         2,
         {0xFF, 0x7F, 0xFF, 0x7F, 0x01, 0x80, 0x01, 0x80, 0, 0, 0, 0}},
        {"signed 16-bit big-endian mono", AUDIO_S16MSB, 1, {0x7F, 0xFF, 0x80, 0x01, 0, 0}},
        {"unsigned 8-bit mono: silence is the middle", AUDIO_U8, 1, {0xFF, 0x01, 0x80}},
        {"unsigned 16-bit little-endian mono",
         AUDIO_U16LSB,
         1,
         {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x80}},
        {"32-bit float little-endian mono",
         AUDIO_F32LSB,
         1,
         {0, 0, 0x80, 0x3F, 0, 0, 0x80, 0xBF, 0, 0, 0, 0}},
        {"signed 32-bit little-endian mono",
         AUDIO_S32LSB,
         1,
         {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlAudio::ToDeviceFormat({1.0f, -1.0f, 0.0f}, c.format, c.channels), c.bytes)
            << c.what;
    // Scaled without a clamp, 2.0 would be 65534, which wraps to -2 in 16 bits: a loud peak turned
    // almost silent.
    EXPECT_EQ(SdlAudio::ToDeviceFormat({2.0f}, AUDIO_S16LSB, 1), (std::vector<uint8_t>{0xFF, 0x7F}))
        << "clamped, not wrapped round";
}

// Holds one effect with a plain name and one that exists just as _0 and _1, so both ways of
// finding a sound are covered without the game's own library.
ResourceLibrary SmallLibrary() {
    ResourceLibrary library;
    const char* blip = R"({"voices": [{"wave": "square", "length": 0.05}]})";
    for (const char* path :
         {"sounds/effects/Click", "sounds/effects/MonsterDeath_0", "sounds/effects/MonsterDeath_1"})
        library.Add(path, Json::parse(blip), std::string(path) + ".json");
    // At tempo 120 a beat lasts half a second, and the pattern's four steps fill one beat.
    library.Add("sounds/music/BGM", Json::parse(R"({"tempo": 120,
        "channels": [{"name": "bass", "instrument": {"wave": "triangle"}}],
        "patterns": {"A": {"bass": "A2 . E2 ."}}, "order": ["A"]})"),
                "BGM.json");
    library.Finish();
    return library;
}

TEST(SdlAudio, WithoutAUsableDeviceFallsBackToTheDummyDriverAndPlays) {
    Log::SetConsoleEnabled(std::getenv("GV_TEST_LOG") != nullptr);
    // SDL reads the driver's name when its audio starts, so this has to come before Open. The
    // variable stays set for the whole process, which is why the other tests that open a device
    // set their own.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ResourceLibrary library = SmallLibrary();
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(library));
    EXPECT_EQ(audio.Driver(), "dummy");
    EXPECT_GT(audio.SampleRate(), 0);

    EXPECT_TRUE(audio.PlayEffect("Click"));
    EXPECT_TRUE(audio.PlayEffect("Click")) << "a second one-shot overlaps the first";
    EXPECT_EQ(audio.Variants("MonsterDeath"), 2);
    EXPECT_TRUE(audio.PlayEffect("MonsterDeath")) << "a name with variants plays one of them";
    EXPECT_TRUE(audio.PlayEffect("MonsterDeath_1"));
    EXPECT_FALSE(audio.PlayEffect("Nothing"));

    EXPECT_FALSE(audio.PlayMusic("Nothing"));
    ASSERT_TRUE(audio.PlayMusic("BGM"));
    SDL_Delay(800);  // longer than the half-second tune: it must still be playing
    EXPECT_TRUE(audio.MusicPlaying()) << "the music loops";
    audio.SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
    // Levels run to 128 and drop the fraction: 0.3 * 128 = 38.4, so 38.
    EXPECT_EQ(audio.MusicLevel(), 38) << "the level reaches the music stream";
    audio.SetVolumeSettings(0.5f, 1.0f);
    // The first setting is the music's: 0.5 * 0.3 * 128 = 19.2, so 19. MusicVolume's own 0.3 is a
    // separate factor.
    EXPECT_EQ(audio.MusicLevel(), 19) << "the player's setting multiplies the level";
    audio.SetEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(audio.EffectsVolume(), 1.0f) << "volumes stay within 0..1";
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
}

// The sound opens after the first frame: what the game asked for before that is not lost.
TEST(SdlAudio, ThePortStartsWhatWasAskedBeforeTheSoundOpened) {
    Log::SetConsoleEnabled(std::getenv("GV_TEST_LOG") != nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ResourceLibrary library = SmallLibrary();
    SdlAudioPort port;
    port.PlayOneShot("SoundClick", 1);  // nothing to play it yet: dropped, harmlessly
    port.SetVolumeSettings(0.5f, 1.0f);
    port.PlayMusic("BGM", 0.6f);
    EXPECT_EQ(port.Music(), "BGM");
    auto audio = std::make_unique<SdlAudio>();
    ASSERT_TRUE(audio->Open(library));
    // Taken before the move below, which empties the pointer but leaves the object where it is;
    // the reference holds while the port keeps it.
    SdlAudio& opened = *audio;
    port.Attach(std::move(audio));
    EXPECT_TRUE(opened.MusicPlaying()) << "the tune asked for starts when the sound arrives";
    // 0.6 * 0.5 * 128 = 38.4: both the volume and the setting given before Attach must have been
    // kept.
    EXPECT_EQ(opened.MusicLevel(), 38) << "at the game's volume times the player's setting";
    port.SetMusicVolume(1.0f);
    // 1.0 * 0.5 * 128 = 64, so a new game volume does not wipe out the player's setting.
    EXPECT_EQ(opened.MusicLevel(), 64) << "later calls go straight through";
}

TEST(SdlAudio, UnopenedEveryCallDoesNothingHarmlessly) {
    SdlAudio audio;
    EXPECT_FALSE(audio.Ready());
    EXPECT_FALSE(audio.PlayEffect("Click"));
    EXPECT_FALSE(audio.PlayMusic("BGM"));
    audio.SetMusicVolume(0.5f);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
}

// A fight's worth of effects stacked on the music, recorded by SDL's disk driver: what reaches
// the device stays under full scale (no clipped samples) and is still loud.
TEST(SdlAudio, StackedEffectsOverTheMusicNeverReachFullScale) {
    Log::SetConsoleEnabled(std::getenv("GV_TEST_LOG") != nullptr);
    // The process id keeps test processes running side by side from recording into the same file.
    const std::string recording =
        (std::filesystem::temp_directory_path() / ("gv-mix-" + std::to_string(getpid()) + ".raw"))
            .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    // An earlier fall-back to the dummy driver leaves its hint over the environment.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    {
        // The inner scope destroys the audio, and so ends the recording, before the file is read
        // back.
        SdlAudio audio;
        ASSERT_TRUE(audio.Open(*test::GameLibrary()));
        ASSERT_EQ(audio.Driver(), "disk");
        ASSERT_TRUE(audio.PlayMusic("BGM"));
        const char* blow[] = {"PlayerBodyAttack", "WeaponShoot", "FireHit", "IceHit",
                              "ElectricHit", "MonsterBodyAttack", "Explode", "Explode",
                              "MonsterDeath", "BossDeath", "EatGold", "HealTick"};
        // Twelve effects start at once in each round, and rounds come 250 ms apart, so the tails
        // of one can lie under the next. With the last wait, about 1.05 seconds are recorded.
        for (int round = 0; round < 3; ++round) {
            for (const char* name : blow) EXPECT_TRUE(audio.PlayEffect(name)) << name;
            SDL_Delay(250);
        }
        SDL_Delay(300);
    }
    // Keeps later tests in this process from opening the disk driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(recording, std::ios::binary);
    std::vector<int16_t> samples;
    // Reads the recording as 16-bit samples in the machine's byte order, channels interleaved; an
    // incomplete last sample is dropped.
    for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    std::filesystem::remove(recording);
    // An empty recording would pass the clipping and ceiling checks below, so its length is
    // checked first.
    ASSERT_GT(samples.size(), 20000u) << "a second of sound was recorded";
    int peak = 0;
    size_t full = 0;
    for (int16_t v : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        if (v >= 32767 || v <= -32767) ++full;
    }
    EXPECT_EQ(full, 0u) << "clipped samples";
    // The cast cuts off the fraction; the extra 1 leaves room for rounding.
    EXPECT_LE(peak, static_cast<int>(Limiter::kCeiling * 32767) + 1);
    EXPECT_GT(peak, 16000) << "the stack is loud, only held under the ceiling";
}

TEST(Limiter, HoldsPeaksUnderTheCeilingAndLeavesQuietSoundAlone) {
    // At 48000 samples a second, the buffers below last 0.1, 0.1 and 0.5 seconds. One limiter
    // takes them in turn, so the gain reached in one carries into the next.
    Limiter limiter(48000);
    std::vector<float> quiet(4800, 0.3f);
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_FLOAT_EQ(quiet.back(), 0.3f);
    std::vector<float> loud(4800);
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = (i % 2 ? 2.5f : -2.5f);
    limiter.Process(loud.data(), loud.size());
    // Holds from the very first loud sample, so the gain may not lag behind the onset.
    for (float v : loud) ASSERT_LE(std::fabs(v), Limiter::kCeiling);
    EXPECT_GT(std::fabs(loud.back()), 0.8f) << "turned down to the ceiling, not to silence";
    // After the loud part the gain comes back within a few tenths of a second.
    std::vector<float> after(24000, 0.3f);
    limiter.Process(after.data(), after.size());
    EXPECT_NEAR(after.back(), 0.3f, 0.01f);
}

}  // namespace
}  // namespace gv
