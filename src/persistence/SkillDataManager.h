#pragma once
// SkillDataManager: the paid skill levels, kept in "skillData.json" beside the game record, so
// that the game record keeps its own fixed set of keys. The file is plain JSON,
// {"Levels":[1,3,...]}, one level per skill catalogue position. A file that cannot be parsed is
// kept aside and the catalogue's levels stand.

#include <string>
#include <vector>

#include "persistence/RecordFile.h"

namespace gv {

class SkillDataManager {
public:
    static constexpr const char* kFileName = "skillData.json";

    // Stored levels by catalogue position; empty when nothing was ever stored.
    static std::vector<int>& Levels();
    // Reads the file (once, with the game record).
    static void LoadSkillData();
    static bool Loaded();
    // Writes Levels to the file, synced: a level is paid for in gold.
    static void SaveSkillData();

    static std::string ToJsonText(const std::vector<int>& levels);

    // Per-World state behind the static operations.
    std::vector<int> levels;
    RecordFile file{kFileName};
    bool loaded = false;
};

}  // namespace gv
