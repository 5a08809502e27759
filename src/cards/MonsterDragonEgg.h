#pragma once
// MonsterDragonEgg: a countdown monster that hatches into a dragon when its countdown ends (or
// when a blast sets it off early).

#include "cards/MonsterCountDwon.h"

namespace gv {

class MonsterDragonEgg : public MonsterCountDwon {
  public:
    void CountEnd() override;

  private:
    bool hatching = false;
};

}  // namespace gv
