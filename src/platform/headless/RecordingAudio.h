#pragma once
// RecordingAudio: the headless sound output. Plays nothing and remembers what would have been
// heard, so tests can assert on sounds.

#include <string>
#include <vector>

#include "presentation/IAudio.h"

namespace gv {

class RecordingAudio : public IAudio {
public:
    struct Shot {
        std::string clip;
        float volume;
    };

    void PlayOneShot(const std::string& clip, float volume) override {
        shots.push_back({clip, volume});
    }
    void PlayMusic(const std::string& clip, float volume) override {
        music = clip;
        musicVolume = volume;
        musicStarts += 1;
    }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void SetVolumeSettings(float music, float effects) override {
        musicSetting = music;
        effectsSetting = effects;
    }

    const std::vector<Shot>& Shots() const { return shots; }
    // How often a clip (or, for variants, any clip starting with the prefix) was played.
    int Count(const std::string& clipOrPrefix) const {
        int n = 0;
        for (const Shot& s : shots)
            if (s.clip.compare(0, clipOrPrefix.size(), clipOrPrefix) == 0) ++n;
        return n;
    }
    void Clear() { shots.clear(); }

    std::string music;
    float musicVolume = 0;
    int musicStarts = 0;
    float musicSetting = 1, effectsSetting = 1;  // the player's levels

private:
    std::vector<Shot> shots;
};

}  // namespace gv
