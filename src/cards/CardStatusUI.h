#pragma once
// CardStatusUI: one status track of a card (attack up, attack down, healing, poison or fire):
// a four-slot schedule, slot 0 released at the next tick. Exactly one kind flag is set by the
// template. The track also carries the presentation of its icons.

#include <array>
#include <string>

#include "engine/Component.h"

namespace gv {

class Card;
class CardStatusManager;

class CardStatusUI : public Component {
  public:
    std::array<int, 4> TickValue{0, 0, 0, 0};
    bool IsIncreaseAttack = false, IsDecreaseAttack = false, IsIncreaseHealth = false,
         IsPoision = false, IsInFire = false;
    // Attack-increase track: released amounts become permanent instead of lasting one turn.
    bool IsPermnTick = false;
    std::string SpriteShow;
    float SpriteScale = 1;
    int MaxShowCount = 4;
    std::string TickDesc;
    // The icon template placed for each scheduled slot.
    std::string IconTemplate = "Prefabs/UI/CardStatusIcon";

    Card* card = nullptr;
    CardStatusManager* cardStatusManager = nullptr;

    void Load(const Fields& f) override;
    void Awake() override;

    void SetTickValue0(int num) { Add(num, {0}); }
    void SetTickValue1(int num) { Add(num, {1}); }
    void SetTickValue2(int num) { Add(num, {2}); }
    void SetTickValue3(int num) { Add(num, {3}); }
    void SetTickValue01(int num) { Add(num, {0, 1}); }
    void SetTickValue012(int num) { Add(num, {0, 1, 2}); }
    void SetTickValue123(int num) { Add(num, {1, 2, 3}); }
    void ResetTick();
    // This track's part of the per-turn tick: release slot 0 into its target and shift.
    void BehaveTick();
    // Whether the four slots do not sum to 0.
    bool TickInvalid() const;
    // Erases the schedule of a poison or fire track on an immune card.
    void CheckImmune();

  private:
    void Add(int num, std::initializer_list<int> slots);
    void Redraw();
};

}  // namespace gv
