#pragma once
// GoldStoneCard: a stone mined in place. Each blow (the player's touch or a blast) pays out its
// gold, three blows in all; then it opens into a jewel card. The player does not move.

#include <string>
#include <vector>

#include "cards/Card.h"

namespace gv {

class GoldStoneCard : public Card {
  public:
    int GoldMineCount = 3;
    int GoldMineValue = 0;
    std::vector<std::string> goldImageListOnHealth1, goldImageListOnHealth2, goldImageListOnHealth3;

    void Load(const Fields& f) override;
    void Start() override;
    void VisualUpdate() override;
    // The gold each blow pays (the value itself only keeps the stone on the board).
    std::string BottomNumber() const override { return Shown(GoldMineValue); }
    Action Interact(Vector2Int position) override;
    void DecreaseValue(int num, bool hit) override;
    void CheckStatus() override;
    void Behave() override { CheckStatus(); }
    // Removes the stone and leaves a jewel card in its cell.
    void Open();

  private:
    void PayOut(bool withCoins);
    bool opened = false;
};

}  // namespace gv
