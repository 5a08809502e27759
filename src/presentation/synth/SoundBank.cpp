/*
 * Turns the library's sound definitions into named sample buffers. Read parses both folders into
 * definitions, and Load renders them only once all have parsed, while CheckDefinitions stops after
 * the parsing. Lookups then go by the path with its folder prefix cut off, so
 * "sounds/effects/Click" is found as "Click".
 */
#include "presentation/synth/SoundBank.h"

#include "engine/Resources.h"
#include "presentation/synth/Synthesizer.h"

namespace gv {
namespace {

const std::string kEffects = "sounds/effects/";
const std::string kMusic = "sounds/music/";

}  // namespace

SoundBank::Definitions SoundBank::Read(const ResourceLibrary& library) {
    Definitions read;
    for (const std::string& path : library.PathsUnder(kEffects))
        read.effects.emplace(
            path.substr(kEffects.size()),
            SoundDefinition::FromJson(*library.Document(path), library.FileOf(path)));
    for (const std::string& path : library.PathsUnder(kMusic))
        read.tunes.emplace(
            path.substr(kMusic.size()),
            MusicDefinition::FromJson(*library.Document(path), library.FileOf(path)));
    return read;
}

SoundBank SoundBank::Load(const ResourceLibrary& library, int rate) {
    Definitions read = Read(library);
    SoundBank bank;
    bank.sampleRate = rate;
    Synthesizer synth(rate);
    for (const auto& [name, sound] : read.effects) bank.effects[name] = synth.Render(sound);
    for (const auto& [name, music] : read.tunes) bank.tunes[name] = synth.Render(music);
    return bank;
}

void SoundBank::CheckDefinitions(const ResourceLibrary& library) {
    Read(library);
}

// The pointer leads into the bank's own map, so it must not outlive the bank.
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
    // Counts up from _0 and stops at the first gap: with _0, _1 and _3 present the answer is 2.
    int count = 0;
    while (effects.count(name + "_" + std::to_string(count))) ++count;
    return count;
}

std::string SoundBank::VariantName(const std::string& name, int index) const {
    // An effect stored under its plain name wins and index is ignored; otherwise index is not
    // checked against Variants.
    if (effects.count(name)) return name;
    return name + "_" + std::to_string(index);
}

}  // namespace gv
