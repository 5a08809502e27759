#pragma once
// GameSettings: the player's own settings beyond sound on/off — music and effects volume,
// animation speed, UI text size and nothing else — kept in "settings.json" in the private data
// directory, apart from the sound file whose format is fixed. Applied at start and whenever the
// settings screen changes them: volumes to the audio port, speed as the World's time scale
// (the rules only run faster; their order stays).

#include <string>

namespace gv {

class IFiles;
class World;

struct GameSettings {
    static constexpr const char* kFile = "settings.json";

    float musicVolume = 1;    // 0..1
    float effectsVolume = 1;  // 0..1
    int animationSpeed = 1;   // 1, 2 or 3
    float textScale = 1;      // 0.85 .. 1.3

    // The stored settings; the defaults when the file is missing, and for a broken file or
    // value (with one warning naming the file), so a bad file never stops the game.
    static GameSettings Read(IFiles* files);
    bool Write(IFiles* files) const;
    void Apply(World& world) const;

    // The settings in force (the last read or applied), for the front end's text size.
    static GameSettings& Current();
};

}  // namespace gv
