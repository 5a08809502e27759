/*
 * Loads the player's settings from JSON, stores them and puts them in force. Read starts from the
 * defaults and replaces just the values it can use, Write stores the four fields, and Apply copies
 * the object into the shared Current() and hands speed and volumes to the World. Reading alone
 * changes nothing in the running game until Apply is called.
 */
#include "screens/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Ports.h"
#include "engine/World.h"
#include "presentation/IAudio.h"

namespace gv {

GameSettings& GameSettings::Current() {
    static GameSettings current;
    return current;
}

GameSettings GameSettings::Read(IFiles* files) {
    GameSettings s;
    if (!files) return s;
    std::optional<std::string> text = files->Read(kFile);
    if (!text) return s;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object,
    // so broken text also ends in the branch below.
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning(std::string(kFile) + ": not a JSON object; the default settings are used");
        return s;
    }
    bool bad = false;
    // A missing key keeps the default without a warning, and a number out of range is clamped: a
    // textScale of 2 becomes 1.3.
    auto number = [&](const char* key, float lo, float hi, float& out) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            bad = true;
            return;
        }
        out = std::clamp(v.get<float>(), lo, hi);
    };
    number("musicVolume", 0, 1, s.musicVolume);
    number("effectsVolume", 0, 1, s.effectsVolume);
    number("textScale", 0.85f, 1.3f, s.textScale);
    float speed = static_cast<float>(s.animationSpeed);
    number("animationSpeed", 1, 3, speed);
    // The speed is read as a float and rounded, so 2.4 gives 2 and 2.6 gives 3.
    s.animationSpeed = static_cast<int>(std::lround(speed));
    if (bad) Log::Warning(std::string(kFile) + ": a value is not a number; its default is used");
    return s;
}

bool GameSettings::Write(IFiles* files) const {
    if (!files) return false;
    Json j = {{"musicVolume", musicVolume},
              {"effectsVolume", effectsVolume},
              {"animationSpeed", animationSpeed},
              {"textScale", textScale}};
    return files->Write(kFile, j.dump(1));
}

void GameSettings::Apply(World& world) const {
    Current() = *this;
    world.GetTime().timeScale = static_cast<float>(animationSpeed);
    if (IAudio* audio = world.Port<IAudio>()) audio->SetVolumeSettings(musicVolume, effectsVolume);
}

}  // namespace gv
