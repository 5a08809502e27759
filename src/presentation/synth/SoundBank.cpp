#include "presentation/synth/SoundBank.h"

#include "engine/Resources.h"
#include "presentation/synth/Synthesizer.h"

namespace gv {
namespace {

const std::string kEffects = "sounds/effects/";
const std::string kMusic = "sounds/music/";

}  // namespace

SoundBank SoundBank::Load(const ResourceLibrary& library, int rate) {
    SoundBank bank;
    bank.sampleRate = rate;
    Synthesizer synth(rate);
    for (const std::string& path : library.PathsUnder(kEffects)) {
        const Json* document = library.Document(path);
        SoundDefinition sound = SoundDefinition::FromJson(*document, library.FileOf(path));
        bank.effects[path.substr(kEffects.size())] = synth.Render(sound);
    }
    for (const std::string& path : library.PathsUnder(kMusic)) {
        const Json* document = library.Document(path);
        MusicDefinition music = MusicDefinition::FromJson(*document, library.FileOf(path));
        bank.tunes[path.substr(kMusic.size())] = synth.Render(music);
    }
    return bank;
}

const std::vector<float>* SoundBank::Effect(const std::string& name) const {
    auto it = effects.find(name);
    return it == effects.end() ? nullptr : &it->second;
}

const std::vector<float>* SoundBank::Music(const std::string& name) const {
    auto it = tunes.find(name);
    return it == tunes.end() ? nullptr : &it->second;
}

int SoundBank::Variants(const std::string& name) const {
    if (effects.count(name)) return 1;
    int count = 0;
    while (effects.count(name + "_" + std::to_string(count))) ++count;
    return count;
}

std::string SoundBank::VariantName(const std::string& name, int index) const {
    if (effects.count(name)) return name;
    return name + "_" + std::to_string(index);
}

}  // namespace gv
