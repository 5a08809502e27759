#pragma once
// CardStatusManager: a card's schedule of attack increases and decreases, healing, poison and
// fire over the next four turns. Grants are written into the five tracks and released one slot
// per tick, which the turn's status pass runs for monsters, bosses and the player. This is the
// only place healing over time, poison and fire damage are applied. It also lays out the status
// icons on the card face and shows the next turn's attack and health change.

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace gv {

class Card;
class CardStatusUI;
class GameObject;
class Text;

class CardStatusManager : public Component {
  public:
    float ShowXInterval = 10;
    float ShowYInterval = 20;
    Text* TextHealthStatusValue = nullptr;
    Text* TextWeaponStatusValue = nullptr;
    GameObject* TransformLeft = nullptr;
    GameObject* TransformRight = nullptr;
    Card* card = nullptr;
    CardStatusUI *IncreaseAttack = nullptr, *DecreaseAttack = nullptr, *IncreaseHealth = nullptr,
                 *Poision = nullptr, *InFire = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;

    int PermnIncreaseAttack() const { return permnIncreaseAttack; }
    void PermnIncreaseAttack(int v) { permnIncreaseAttack = v; }
    int TempIncreaseAttack() const { return tempIncreaseAttack; }
    void TempIncreaseAttack(int v) { tempIncreaseAttack = v; }
    int TempDecreaseAttack() const { return tempDecreaseAttack; }
    void TempDecreaseAttack(int v) { tempDecreaseAttack = v; }
    int TempIncreaseHealth() const { return tempIncreaseHealth; }
    void TempIncreaseHealth(int v) { tempIncreaseHealth = v; }
    int TempPoision() const { return tempPoision; }
    void TempPoision(int v) { tempPoision = v; }
    int TempFire() const { return tempTempFire; }
    void TempFire(int v) { tempTempFire = v; }

    // Grants (slots named by the digits).
    void SetIncreaseAttack012(int num);
    void SetIncreaseAttack3(int num);
    void SetIncreaseAttackDark(int num);
    void SetDecreaseAttack(int num);
    void SetIncreaseHealth0(int num);
    void SetIncreaseFirstHealth(int num);
    void SetIncreaseHealth2(int num);
    void SetIncreaseHealth3(int num);
    void SetIncreaseHealth01(int num);
    void SetIncreaseHealth012(int num);
    void SetIncreaseHealth123(int num);
    // Poison in slots 1-3; a raised shield takes the hit instead (it is dropped at the next
    // redraw).
    void SetPoision(int num);
    // Fire in slot 1, with the same shield rule.
    void SetInFire(int num);
    // Empties the attack-down, poison and fire schedules; released amounts stay.
    void ClearBadStatus();
    // The per-turn tick: release every track, then apply heal, poison and fire.
    void ActivateTempValue();
    // Rebuilds the icons and the two status labels.
    void VisualUpdate();

  private:
    Sequence FadeLabel(Text* label, bool in);
    void ShowLabel(Text* label, int value, SequenceHandle& fadeIn, SequenceHandle& fadeOut);
    bool ShieldTakesIt();
    void PlaceIcon(CardStatusUI* track, GameObject* side, float x, float y);

    int permnIncreaseAttack = 0;
    int tempIncreaseAttack = 0;
    int tempDecreaseAttack = 0;
    int tempIncreaseHealth = 0;
    int tempPoision = 0;
    int tempTempFire = 0;
    SequenceHandle healthIn, healthOut, weaponIn, weaponOut;
};

}  // namespace gv
