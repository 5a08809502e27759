#pragma once
// MiniBoss: a boss whose looks and strength come from the board's mini-boss settings.

#include "cards/BossCard.h"

namespace gv {

class MiniBoss : public BossCard {
  public:
    std::vector<std::string> SpriteMiniBoss;
    std::vector<std::string> SpritesMiniBoss;
    void Load(const Fields& f) override;
    void Start() override;
    void Behave() override { Tail(true); }
    void CheckStatus() override;
};

}  // namespace gv
