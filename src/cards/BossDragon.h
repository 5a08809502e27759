#pragma once
// BossDragon: the dragon answers a fight with a fireball that flies to the player,
// hurts it and sets it on fire.

#include "cards/BossCard.h"

namespace gv {

class BossDragon : public BossCard {
  public:
    std::string particleFire = "Prefabs/Effects/Fireball";
    std::string particleExplosion = "Prefabs/Effects/FireballExplosion";
    void Load(const Fields& f) override;

  protected:
    void Blow(Vector2Int move) override;

  private:
    Sequence EnumFireSomething(uint64_t fireballId, Vector3 from, Vector3 to);
};

}  // namespace gv
