#pragma once
// GoldCard: gold on the board. Taken, it shrinks, the player moves in and a coin burst carries
// its value to the saved gold and the stage's tally. Its value grows with the difficulty turn
// (by a tenth more with the robe of alchemy); a full row or column of gold turns into jewels.

#include "cards/Card.h"

namespace gv {

class GoldCard : public Card {
  public:
    void Start() override;
    void Behave() override {
        CheckStatus();
        VisualUpdate();
    }
    void VisualUpdate() override;
    std::string BottomNumber() const override { return Shown(Value()); }
    Action Interact(Vector2Int position) override;
    // The gold formula with the alchemy robe's bonus; jewels and the gold stone share it.
    static int GoldAmount(const Card& card);
    // Adds amount to the saved gold and the tally once card's coin burst completes.
    static void CollectGold(Card* card, int amount);
};

}  // namespace gv
