/*
 * Plays one-shot effects by source name and runs the background music, whose volume can dip and
 * come back gradually. Each source maps to one or more clips: the constructor fills in default
 * names, Load may replace them, and Play picks one when asked. The switches live both here and in
 * SoundDataManager, and the setters keep the two in step and save. Actual output goes through the
 * IAudio port, which may be absent, so each use checks it while the volumes and switches are still
 * tracked. The two music ramps share bgmVolume, so starting one stops the other.
 */
#include "presentation/SoundManager.h"

#include "board/GameWiring.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "persistence/SoundDataManager.h"
#include "presentation/IAudio.h"

namespace gv {

GV_REGISTER_COMPONENT(SoundManager);

namespace {

// The ramps move 0.1 a second: from full volume down to 0.3 takes about 7 s, and from 0.3 up to
// 0.9 about 6 s, after which the volume jumps to 1.
constexpr float kDippedVolume = 0.3f;
constexpr float kRaiseUntil = 0.9f;
constexpr float kRampPerSecond = 0.1f;

}  // namespace

SoundManager* SoundManager::Instance() {
    return InstanceOf<SoundManager>();
}

SoundManager::SoundManager() {
// Expands once per entry of GV_SOUND_EFFECTS. An entry X with one variant gets the single clip
// "SoundX"; with three it gets "SoundX/0", "SoundX/1" and "SoundX/2".
#define GV_DEFAULT_SOURCE(name, variants)                               \
    {                                                                   \
        std::vector<std::string>& clips = Sources["Sound" #name];       \
        if ((variants) == 1)                                            \
            clips.push_back("Sound" #name);                             \
        else                                                            \
            for (int i = 0; i < (variants); ++i)                        \
                clips.push_back("Sound" #name "/" + std::to_string(i)); \
    }
    GV_SOUND_EFFECTS(GV_DEFAULT_SOURCE)
#undef GV_DEFAULT_SOURCE
}

void SoundManager::Load(const Fields& f) {
    f.Read("BGM", BGM);
    if (!f.Has("clips")) return;
    const Json& clips = f.Raw().at("clips");
    if (!clips.is_object()) f.Fail("clips", "an object of sound sources");
    // Goes through the known sources, not the data's keys, so a key that matches no source is
    // ignored and a source that is not mentioned keeps its defaults. A given entry replaces the
    // whole clip list instead of adding to it, and an empty list is reported as an error.
    for (auto& [source, value] : Sources) {
        if (!clips.contains(source)) continue;
        const Json& entry = clips.at(source);
        std::vector<std::string> list;
        if (entry.is_string()) {
            list.push_back(entry.get<std::string>());
        } else if (entry.is_array() && !entry.empty()) {
            for (const Json& clip : entry) {
                if (!clip.is_string()) f.Fail("clips", "clip names for " + source);
                list.push_back(clip.get<std::string>());
            }
        } else {
            f.Fail("clips", "a clip name or a list of clip names for " + source);
        }
        value = std::move(list);
    }
}

void SoundManager::Awake() {
    // A second instance stops here, before it installs wiring or writes any settings.
    if (!ClaimSingleInstance(this, true)) return;
    InstallGameWiring(GetWorld());
// Makes each effect callable by name, as "PlaySoundX", from the same list that defines the
// sources.
#define GV_REGISTER_PLAY(name, variants) \
    RegisterMethod("PlaySound" #name, [this] { PlaySound##name(); });
    GV_SOUND_EFFECTS(GV_REGISTER_PLAY)
#undef GV_REGISTER_PLAY
    // The splash screen loads the settings before this manager exists: take the stored
    // switches now, or the sound would come back on at every start.
    if (SoundDataManager::Loaded()) {
        SetIsSoundOn(SoundDataManager::Data().IsSoundOn);
        SetIsBGMOn(SoundDataManager::Data().IsBGMOn);
    }
}

void SoundManager::Start() {
    PlayBGM();
}

IAudio* SoundManager::Audio() const {
    return GetWorld().Port<IAudio>();
}

// Stores and saves the choice as well as applying it. The volume follows the switch, though Play
// already returns early when sound is off.
void SoundManager::SetIsSoundOn(bool value) {
    SoundDataManager::Data().IsSoundOn = value;
    SoundDataManager::SaveSoundData();
    isSoundOn = value;
    effectVolume = value ? 1.0f : 0.0f;
}

// Sets the volume straight to full or silent and applies it at once. A ramp in progress sees
// isBGMOn go false when it next resumes and leaves the volume at 0.
void SoundManager::SetIsBGMOn(bool value) {
    SoundDataManager::Data().IsBGMOn = value;
    SoundDataManager::SaveSoundData();
    isBGMOn = value;
    bgmVolume = value ? 1.0f : 0.0f;
    ApplyMusicVolume();
}

void SoundManager::ApplyMusicVolume() {
    if (IAudio* audio = Audio()) audio->SetMusicVolume(bgmVolume);
}

void SoundManager::PlayBGM() {
    if (IAudio* audio = Audio()) audio->PlayMusic(BGM, bgmVolume);
}

// Stops both ramps first: a second one running alongside would change bgmVolume twice a frame or
// pull it the other way.
void SoundManager::LowerBGMVolume() {
    StopSequence(raising);
    StopSequence(lowering);
    lowering = StartSequence(EnumLowerBGM());
}

// Any earlier raise is replaced and a running dip is stopped, so a single ramp is left in charge
// of the volume.
void SoundManager::DefaultBGMVolume() {
    StopSequence(raising);
    raising = StartSequence(EnumRaiseBGM());
    StopSequence(lowering);
}

// Both ramps end as soon as the music switch is off, so a ramp never brings back music the
// player has turned off.
Sequence SoundManager::EnumLowerBGM() {
    while (isBGMOn && bgmVolume >= kDippedVolume) {
        bgmVolume -= kRampPerSecond * GetWorld().GetTime().deltaTime;
        // Leaves before an overshoot is heard; the lines after the loop then set the exact level.
        // If the volume already lies below the dip level, the loop is skipped and it is set to 0.3
        // directly.
        if (bgmVolume < kDippedVolume) break;
        ApplyMusicVolume();
        co_await NextFrame();
    }
    // With the switch off, the final level must not be applied, or it would undo the silence set
    // by SetIsBGMOn.
    if (!isBGMOn) co_return;
    bgmVolume = kDippedVolume;
    ApplyMusicVolume();
}

Sequence SoundManager::EnumRaiseBGM() {
    while (isBGMOn && bgmVolume <= kRaiseUntil) {
        bgmVolume += kRampPerSecond * GetWorld().GetTime().deltaTime;
        // The last tenth is not ramped: once past 0.9 the loop ends and the volume is set to full.
        // Music already at full skips the loop and stays there.
        if (bgmVolume > kRaiseUntil) break;
        ApplyMusicVolume();
        co_await NextFrame();
    }
    if (!isBGMOn) co_return;
    bgmVolume = 1.0f;
    ApplyMusicVolume();
}

// Does nothing when sound is off, the source is unknown or its list is empty. A source with one
// clip draws no random number; the others choose from the cosmetic stream, which the particles use
// too.
void SoundManager::Play(const std::string& source) {
    if (!isSoundOn) return;
    auto it = Sources.find(source);
    if (it == Sources.end() || it->second.empty()) return;
    const std::vector<std::string>& clips = it->second;
    size_t pick = clips.size() == 1 ? 0
                                    : static_cast<size_t>(GetWorld().CosmeticRandom().Range(
                                          0, static_cast<int>(clips.size())));
    if (IAudio* audio = Audio()) audio->PlayOneShot(clips[pick], effectVolume);
}

// Defines one PlaySoundX method per entry of the list, each passing the key "SoundX" that the
// constructor stored in Sources. The prefix has to match in both macros, or Play would find no
// source and stay silent.
#define GV_DEFINE_PLAY(name, variants)     \
    void SoundManager::PlaySound##name() { \
        Play("Sound" #name);               \
    }
GV_SOUND_EFFECTS(GV_DEFINE_PLAY)
#undef GV_DEFINE_PLAY

}  // namespace gv
