#pragma once
// SdlAudioPort: the game's audio port on the desktop, playing through SdlAudio. Clip names are
// the sound sources' ("SoundClick", "SoundPaperShown/1"); the synthesized sounds are named
// after the effect ("Click", "PaperShown_1"), so names are mapped on the way.

#include <memory>
#include <string>

#include "platform/sdl/SdlAudio.h"
#include "presentation/IAudio.h"

namespace gv {

class SdlAudioPort : public IAudio {
public:
    explicit SdlAudioPort(std::unique_ptr<SdlAudio> audio) : audio(std::move(audio)) {}

    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(float volume) override { audio->SetMusicVolume(volume); }
    void SetVolumeSettings(float music, float effects) override { audio->SetVolumeSettings(music, effects); }

    // "SoundPaperShown/1" -> "PaperShown_1".
    static std::string SoundName(const std::string& clip);

private:
    std::unique_ptr<SdlAudio> audio;
};

}  // namespace gv
