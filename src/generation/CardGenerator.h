#pragma once
// CardGenerator: makes every card on the board, from a template chosen by type name
// ("Prefabs/Cards/" + name) or by a weighted draw from an authored card table whose entries take
// part as the difficulty turn grows. It owns the board's size and layout, deals the opening
// board, fills emptied cells and shuffles the board. Every draw comes from the World's rules
// stream, so several draws in one frame differ and a seed replays a run exactly.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"
#include "generation/CardDefinition.h"

namespace gv {

class Card;
class GameObject;

class CardGenerator : public Component {
  public:
    static CardGenerator* Instance();

    int ColumnNum = 3;
    int RowNum = 3;
    float CardSizeWidth = 200;
    float CardSizeHeight = 280;
    float xSpace = 220;
    float ySpace = 300;
    // Paths of the card tables (data "CardTables/...").
    std::string RandomCardGeneration;
    std::string MonsterCardGeneration;
    std::string BossCardGeneration;
    // Element 1 is the good table, element 2 the bad table; element 0 is not read.
    std::vector<std::string> CardGenerationTypes;
    // Name of the scene object that parents every card; its position is the board's reference.
    std::string CardGenerationTarget = "CardGenerationTarget";
    int num = 0;

    // After this many redraws a magic box that may not appear gives way to another entry.
    static constexpr int kMagicBoxRedraws = 16;

    void Load(const Fields& f) override;
    void Awake() override;

    // Makes a card of the type name in the cell and stores it there (animation 1 spin-in,
    // 2 scale-up, other none). A missing template logs a line and makes nothing.
    Card* GenerateCardType(Vector2Int position, const std::string& CardType, int AnimationType);
    Card* GenerateCardType(Vector2Int position, const CardPrefab& cardPrefab, int AnimationType);
    // Weighted draw with the magic-box rule and the monster redirect.
    CardPrefab DiceCard(const std::string& cardGenerationType, bool IsStart);
    CardPrefab DiceMonsterCard();
    CardDefinition DiceBossCard();
    // The paths of every card table the board deals from (random, monster, good, bad, boss),
    // in that order, the empty ones left out.
    std::vector<std::string> TablesDealtFrom() const;
    // Sum of the weights of the entries active at the current difficulty turn.
    int TotalProb(const std::string& cardGenerationType);
    // Deals the opening board (no magic box can be dealt).
    void GenerateCards();
    void FillEmptyPlaceRandomCard(Vector2Int position, int AnimationType);
    void FillEmptyPlaceRandomCard(int AnimationType);
    Card* GenerateGoodCard(Vector2Int position, int AnimationType);
    Card* GenerateBadCard(Vector2Int position, int AnimationType);
    // Removes every card, then deals anew.
    void Restart();
    // Shuffles the cards among the cells; each card spins onto its new cell.
    void Suffle();
    // The world point of a cell.
    Vector2 getPosition(Vector2Int position);
    // The scene object that parents the cards (made at the root when the scene has none).
    GameObject& Target();

  private:
    const CardGenerationType* TableAt(const std::string& path);
    // Index of the chosen entry, or -1 when the walk ends without one.
    int Walk(const CardGenerationType& table, int total);
    int TotalProb(const CardGenerationType& table);
    int BalanceTurn() const;
    uint64_t targetId = 0;
};

// A developer tool: when present, the board takes this size instead of 3 x 3.
class BoardSizeOverride : public Component {
  public:
    int Width = 3;
    int Height = 3;
    void Load(const Fields& f) override;
};

}  // namespace gv
