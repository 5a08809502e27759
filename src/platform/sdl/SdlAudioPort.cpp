/*
 * Maps clip names to effect names and passes calls on to SdlAudio, remembering the last tune and
 * the volumes so that Attach can replay them.
 */
#include "platform/sdl/SdlAudioPort.h"

namespace gv {

std::string SdlAudioPort::SoundName(const std::string& clip) {
    // Searching back from position 0 can match only at the start, so a name without the prefix is
    // kept whole.
    std::string name = clip.rfind("Sound", 0) == 0 ? clip.substr(5) : clip;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

void SdlAudioPort::Attach(std::unique_ptr<SdlAudio> opened) {
    audio = std::move(opened);
    if (!audio) return;
    // Volumes go first, so the tune does not start at the wrong level.
    audio->SetVolumeSettings(musicSetting, effectsSetting);
    audio->SetMusicVolume(musicVolume);
    if (!music.empty()) audio->PlayMusic(SoundName(music));
}

void SdlAudioPort::PlayOneShot(const std::string& clip, float volume) {
    // The effects switch arrives as the volume: off plays nothing at all.
    if (volume <= 0 || !audio) return;
    audio->PlayEffect(SoundName(clip));
}

void SdlAudioPort::PlayMusic(const std::string& clip, float volume) {
    // Kept even without sound, for Attach to start later.
    music = clip;
    SetMusicVolume(volume);
    if (audio) audio->PlayMusic(SoundName(clip));
}

void SdlAudioPort::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (audio) audio->SetMusicVolume(volume);
}

void SdlAudioPort::SetVolumeSettings(float musicLevel, float effectsLevel) {
    musicSetting = musicLevel;
    effectsSetting = effectsLevel;
    if (audio) audio->SetVolumeSettings(musicLevel, effectsLevel);
}

}  // namespace gv
