#pragma once
// SoundDataManager: holds the sound settings of the running World and their plain JSON file,
// "soundData.json". A file that cannot be parsed is kept aside and both switches start on; a
// missing one is written at once, so a first start leaves the file with both switches on.

#include <string>

#include "persistence/RecordFile.h"
#include "persistence/SoundData.h"

namespace gv {

class SoundDataManager {
public:
    static constexpr const char* kFileName = "soundData.json";

    // The sound settings of the current World.
    static SoundData& Data();
    // Reads the file; an absent, empty or damaged one gives both switches on (and is written).
    static void LoadSoundData();
    // The file has been read: the sound manager may take its switches from Data.
    static bool Loaded();
    // Writes Data to the file (and logs its JSON text).
    static void SaveSoundData();

    static std::string ToJsonText(const SoundData& data);

    // Per-World state behind the static operations.
    SoundData data;
    RecordFile file{kFileName};
    bool loaded = false;
};

}  // namespace gv
