#pragma once
// DynamiteCard: blasts its whole row or column (chosen at random when it appears) when its
// countdown ends; the blast ripples outward, and countdown cards in the line go off in turn.

#include <string>
#include <vector>

#include "cards/BombCard.h"

namespace gv {

class DynamiteCard : public BombCard {
  public:
    std::vector<std::string> VerticalSprites, HorizontalSprites;
    bool isVertical = false, isHorizontal = false;

    void Load(const Fields& f) override;
    void Start() override;
    void CountEnd() override;
    // Removes the card and refills its cell.
    void DestroyTemp() { DestroySelfAndFill(1); }
};

}  // namespace gv
