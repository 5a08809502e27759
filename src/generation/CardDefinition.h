#pragma once
// CardDefinition and CardGenerationType: the authored card tables. A definition names a card
// type, whose template lies under "Prefabs/Cards/"; a table lists weighted entries that take
// part once the difficulty turn has reached their spawn turn.

#include <string>
#include <vector>

namespace gv {

// A card template chosen by path ("Prefabs/Cards/GoldCard").
struct CardPrefab {
    std::string path;
    bool Empty() const { return path.empty(); }
    friend bool operator==(const CardPrefab&, const CardPrefab&) = default;
};

struct CardDefinition {
    gv::CardPrefab CardPrefab;
    std::string CardName;

    static constexpr const char* kTemplateRoot = "Prefabs/Cards/";
    static CardDefinition Named(const std::string& name) {
        return {gv::CardPrefab{kTemplateRoot + name}, name};
    }
};

struct CardGenerationEntry {
    gv::CardDefinition CardDefinition;
    // The entry takes part once the difficulty turn is at least this.
    int SwpanTurnIndex = 0;
    // The entry's weight among the active entries (not cumulative).
    int ProbCulmulation = 0;
};

struct CardGenerationType {
    std::string GenerationType;
    std::vector<CardGenerationEntry> Cards;
};

}  // namespace gv
