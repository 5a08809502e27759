#pragma once
// SdlAudioPort: the game's audio port on the desktop, playing through SdlAudio. Clip names are
// the sound sources' ("SoundClick", "SoundPaperShown/1"); the synthesized sounds are named
// after the effect ("Click", "PaperShown_1"), so names are mapped on the way.
//
// The sound is opened after the first frame shows (opening the device takes a while), so the
// port may start without it: until Attach, effects are dropped, and the music asked for and the
// volumes are kept and take effect when the sound arrives.

#include <memory>
#include <string>

#include "platform/sdl/SdlAudio.h"
#include "presentation/IAudio.h"

namespace gv {

class SdlAudioPort : public IAudio {
public:
    // Hands over the opened sound and starts what was asked for before it.
    void Attach(std::unique_ptr<SdlAudio> opened);
    bool Attached() const { return audio != nullptr; }
    // The tune asked for last ("" before any), whether or not the sound is there yet.
    const std::string& Music() const { return music; }

    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void SetVolumeSettings(float music, float effects) override;

    // "SoundPaperShown/1" -> "PaperShown_1".
    static std::string SoundName(const std::string& clip);

private:
    std::unique_ptr<SdlAudio> audio;
    std::string music;
    float musicVolume = 1.0f;
    float musicSetting = 1.0f;
    float effectsSetting = 1.0f;
};

}  // namespace gv
