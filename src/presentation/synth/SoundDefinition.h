#pragma once
// SoundDefinition: one sound effect as authored in data/sounds/effects/<Name>.json — an overall
// volume and a list of voices layered at their offsets.

#include <string>
#include <vector>

#include "presentation/synth/Voice.h"

namespace gv {

class SoundDefinition {
  public:
    float volume = 1.0f;
    std::vector<Voice> voices;

    // Reads {"volume": v, "voices": [ ... ]}; throws DataError naming file and key.
    static SoundDefinition FromJson(const Json& document, const std::string& file);
    // Seconds until the last voice is silent.
    float Duration() const;
};

}  // namespace gv
