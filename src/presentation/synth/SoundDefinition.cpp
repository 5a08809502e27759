/*
 * Reads a sound effect from JSON, checking the volume and voice list here and leaving each voice's
 * keys to Voice::Read. Its length is the latest end among its voices, or 0 without voices.
 */
#include "presentation/synth/SoundDefinition.h"

#include <algorithm>

namespace gv {

SoundDefinition SoundDefinition::FromJson(const Json& document, const std::string& file) {
    if (!document.is_object()) throw DataError(file + ": the root: expected an object");
    RejectUnknownKeys(document, file, "the root", {"volume", "voices", "about"});
    Fields fields(document, file, "the root");
    SoundDefinition sound;
    fields.Read("volume", sound.volume);
    if (!(sound.volume >= 0.0f && sound.volume <= 1.0f))
        fields.Fail("volume", "a volume from 0 to 1");
    if (!fields.Has("voices") || !document.at("voices").is_array() || document.at("voices").empty())
        fields.Fail("voices", "a list of one or more voices");
    const Json& voices = document.at("voices");
    for (size_t i = 0; i < voices.size(); ++i) {
        Voice voice;
        // Set before Read so that a "seed" key in the data can replace it. Otherwise the first
        // voice gets 1, the second 2, and layered voices start from different seeds.
        voice.seed = static_cast<uint32_t>(i + 1);
        voice.Read(voices[i], file, "voices[" + std::to_string(i) + "]");
        sound.voices.push_back(voice);
    }
    return sound;
}

float SoundDefinition::Duration() const {
    float end = 0.0f;
    for (const Voice& voice : voices) end = std::max(end, voice.End());
    return end;
}

}  // namespace gv
