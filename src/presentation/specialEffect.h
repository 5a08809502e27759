#pragma once
// specialEffect: the element a special weapon applies to the card it hits, and its eleven kinds
// (fire, ice, water, wind, electric, poison, alchemy, light, dark, nature, default). A kind is
// chosen by the weapon record's element; each has the one operation SpecialEffect, called by the
// attack sequence at the projectile's hit with the player's cell, the attacked cell and the
// weapon. The kinds are a few lines each, so they share this pair of files.

#include "engine/Vector.h"
#include "progression/Weapon.h"

namespace gv {

class specialEffect {
  public:
    virtual ~specialEffect() = default;
    virtual void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const;
    // The behaviour of an element kind.
    static const specialEffect& For(EffectKind kind);
};

class fire : public specialEffect {
  public:
    // The strength of the last fire hit; the burn step of a monster deals it.
    static inline int fireDamage = 0;
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class ice : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class water : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class wind : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class electric : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class Poision : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class Alchemy : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

class light : public specialEffect {
  public:
    void SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const override;
};

// dark and Nature act through the player's turn ticks; Default is the plain staff.
class dark : public specialEffect {};
class Nature : public specialEffect {};
class Default : public specialEffect {};

}  // namespace gv
