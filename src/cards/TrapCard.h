#pragma once
// TrapCard: a card with spikes or flames on one to three of its four sides that turns a quarter
// clockwise every turn until the player touches it. Sides: 0 top, 1 right, 2 bottom, 3 left.
// The thorn and fire traps decide what touching does.

#include <array>

#include "cards/Card.h"

namespace gv {

class TrapCard : public Card {
  public:
    std::array<bool, 4> IsTrapActivatedArray{};
    bool IsTrapInteract = false;
    GameObject* TrapBody = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    Action Interact(Vector2Int position) override;
    void Behave() override;
    void VisualUpdate() override;
    virtual void TrapActivate() {}
    virtual void TrapDestroy() {}
    void SetRandomTrapDirection();
    void FirstTrapViusalUpdate();
    void TrapRotation();
    // The side facing the player is armed.
    bool CheckActivateTrap() const;
    int ArmedSides() const;
    static int Vector2IntToTrapIndex(Vector2Int offset);
    static Vector2Int TrapIndexToVector2Int(int index);

  protected:
    // Shrinks the trap, then removes it and refills its cell; then runs action (may be empty).
    void ShrinkAway(Action atShrink);

  private:
    Sequence EnumRotate();
    bool rotating = false;
};

}  // namespace gv
