#pragma once
// SoundBank: every sound effect and tune of the game, synthesized once at load from the
// definitions under "sounds/effects/" and "sounds/music/" of the resource library and kept as
// mono float PCM at one sample rate. Effects with variants are stored as Name_0, Name_1, ...

#include <map>
#include <string>
#include <vector>

#include "presentation/synth/MusicDefinition.h"
#include "presentation/synth/SoundDefinition.h"

namespace gv {

class ResourceLibrary;

class SoundBank {
  public:
    // Every sound of the game's data, read and checked.
    struct Definitions {
        std::map<std::string, SoundDefinition> effects;  // by name ("Click", "MonsterDeath_2")
        std::map<std::string, MusicDefinition> tunes;
    };
    // Reads them from the data library; throws DataError naming the file and key of a bad one.
    static Definitions Read(const ResourceLibrary& library);
    // Reads and renders every definition; throws DataError naming the file and key of a bad one
    // before anything is rendered.
    static SoundBank Load(const ResourceLibrary& library, int sampleRate);
    // Reads every definition without rendering, for start-up without audio; throws DataError.
    static void CheckDefinitions(const ResourceLibrary& library);

    int SampleRate() const { return sampleRate; }
    // The samples of an effect by its full name ("Click", "PaperShown_1"); nullptr if unknown.
    const std::vector<float>* Effect(const std::string& name) const;
    const std::vector<float>* Music(const std::string& name) const;
    // How many variants an effect has: 1 for "Click", 3 for "PaperShown" when PaperShown_0..2
    // exist, 0 when there is no such effect.
    int Variants(const std::string& name) const;
    // The full name of variant index of an effect ("PaperShown", 2 -> "PaperShown_2").
    std::string VariantName(const std::string& name, int index) const;

    const std::map<std::string, std::vector<float>>& Effects() const { return effects; }
    const std::map<std::string, std::vector<float>>& Tunes() const { return tunes; }

  private:
    int sampleRate = 0;
    std::map<std::string, std::vector<float>> effects;
    std::map<std::string, std::vector<float>> tunes;
};

}  // namespace gv
