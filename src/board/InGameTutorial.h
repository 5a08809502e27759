#pragma once
// InGameTutorial: the guided first stage. Until the record has finished it, a stage starts with a
// fixed layout and this overlay walks through eight steps, each with a panel and a pointing
// finger; cards and screens raise the steps as the player does what the panel asks. The last
// step finishes the tutorial for good and gives the player for keeps the staff picked among the
// magic choice's offers (the first offer when none was picked); the last panel names it where
// its text says "{staff}".

#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

class GameObject;
struct Weapon;

class InGameTutorial : public Component {
  public:
    static constexpr int kLastStep = 7;
    // The magic choice offers the catalogue's weapons 1 to kOffers during the tutorial.
    static constexpr int kOffers = 3;

    static InGameTutorial* Instance();

    int Step = -1;
    GameObject* FingerObejct = nullptr;
    std::vector<Vector3> FingerPosition;
    std::vector<GameObject*> PanelObject;
    std::vector<GameObject*> StartObject;

    // Reads FingerPosition; the finger ("FingerObejct"), the panels ("PanelObject/<i>") and
    // the start objects ("StartObject/<i>") are children found by name.
    void Load(const Fields& f) override;
    void Awake() override;
    void Start() override;

    void StartTutorial();
    // Moves to step i + 1.
    void NextStep(int i);
    // The catalogue position of the staff the last step gives: the offer the player picked.
    int RewardWeapon() const;

  private:
    // Writes the staff's name into the last panel's text.
    void NameTheStaff(const Weapon& staff);
};

// MainTutorial: the main menu's hint that shows while the tutorial is not finished.
class MainTutorial : public Component {
  public:
    GameObject* TutorialObject = nullptr;
    void Awake() override;
    void Start() override;
};

}  // namespace gv
