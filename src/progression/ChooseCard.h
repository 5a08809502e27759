#pragma once
// ChooseCard: one face-down card of the fate choice. Its tap rolls the fate and plays the reveal;
// the reveal's last event reports the outcome to the scene's ChooseFateManager.

#include "engine/Component.h"

namespace gv {

class Animator;
class Button;
class GameObject;

class ChooseCard : public Component {
  public:
    Animator* animator = nullptr;
    Button* button = nullptr;
    GameObject* ResultBad = nullptr;
    GameObject* ResultGood = nullptr;

    void Awake() override;

    // The tap: rolls and plays "ChooseGood" or "ChooseBad".
    void ChooseFate();
    void ChooseGood();
    void ChooseBad();
    void PlayStart();
    void PlayEnd();
    // Tappable, animation on, both result pictures present.
    void Enable();
    void Disable();
    // Animation off, both result pictures hidden.
    void Reset();
    // Not tappable; the card and its result pictures fade out over a second.
    void FadeOut();

  private:
    // Plays the state; false when the card has no such animation.
    bool Play(const char* state);
};

}  // namespace gv
