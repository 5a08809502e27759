#include "platform/sdl/SdlAudioPort.h"

namespace gv {

std::string SdlAudioPort::SoundName(const std::string& clip) {
    std::string name = clip.rfind("Sound", 0) == 0 ? clip.substr(5) : clip;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

void SdlAudioPort::PlayOneShot(const std::string& clip, float volume) {
    // The effects switch arrives as the volume: off plays nothing at all.
    if (volume <= 0) return;
    audio->PlayEffect(SoundName(clip));
}

void SdlAudioPort::PlayMusic(const std::string& clip, float volume) {
    audio->SetMusicVolume(volume);
    audio->PlayMusic(SoundName(clip));
}

}  // namespace gv
