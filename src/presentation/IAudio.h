#pragma once
// IAudio: the sound output port. Sound effects are one-shots that may overlap; there is one
// music track. Clips are named by their authored path. The headless platform records what was
// played; the SDL platform plays it.

#include <string>

namespace gv {

class IAudio {
public:
    virtual ~IAudio() = default;
    // Plays a clip once at the volume (0 ... 1), overlapping anything already playing.
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    // Starts the music track (replacing any other) at the volume.
    virtual void PlayMusic(const std::string& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // The player's own music and effects levels (0..1), on top of the game's volumes.
    virtual void SetVolumeSettings(float /*music*/, float /*effects*/) {}
};

}  // namespace gv
