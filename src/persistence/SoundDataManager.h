#pragma once
// SoundDataManager: holds the sound settings of the running World and their plain JSON file,
// "soundData.json". A file that cannot be parsed is kept aside and both switches start on.

#include <string>

#include "persistence/RecordFile.h"
#include "persistence/SoundData.h"

namespace gv {

class SoundDataManager {
public:
    static constexpr const char* kFileName = "soundData.json";

    // The sound settings of the current World.
    static SoundData& Data();
    // Reads the file; an absent, empty or damaged one gives both switches on.
    static void LoadSoundData();
    // Writes Data to the file (and logs its JSON text).
    static void SaveSoundData();

    static std::string ToJsonText(const SoundData& data);

    // Per-World state behind the static operations.
    SoundData data;
    RecordFile file{kFileName};
};

}  // namespace gv
