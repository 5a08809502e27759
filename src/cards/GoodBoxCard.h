#pragma once
// GoodBoxCard: a box that opens into a random good card (the weighted good-card table).

#include "cards/BoxCard.h"

namespace gv {

class GoodBoxCard : public BoxCard {
  public:
    void Start() override {
        CardMovable = true;
        value = 1;
    }
    void BoxOpen() override;
};

}  // namespace gv
