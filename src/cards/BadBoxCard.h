#pragma once
// BadBoxCard: a box that opens into a random bad card (the weighted bad-card table).

#include "cards/BoxCard.h"

namespace gv {

class BadBoxCard : public BoxCard {
  public:
    void Start() override {
        CardMovable = true;
        value = 1;
    }
    void BoxOpen() override;
};

}  // namespace gv
