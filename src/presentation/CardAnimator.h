#pragma once
// CardAnimator: plays a card's authored animations ("Spin360", "Shiver", "ScaleBig",
// "ScaleSmall") and runs the caller's continuations from the clips' events (InvokeAction1..4).
// Each clip raises its slots in order: Spin360 1, 2 (face turned away), 3 (end), 4; Shiver 1, 2;
// ScaleBig and ScaleSmall 1 at the end. With the controller's PlayAnimation off nothing is
// played and the continuations run at once in slot order. While a clip plays the card holds one
// bracket of the animation gate; the bracket is released when the clip ends, when a new play
// replaces it, or when the card goes away mid-animation, so the gate never waits on a card that
// is gone. It also tints the card when hit, swaps gray and red faces and plays frame sequences.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace gv {

class Animator;
class Card;
class Image;
class GameObject;

using CardAction = std::function<void()>;

class CardAnimator : public Component {
  public:
    Animator* animator = nullptr;
    CardAction Action1, Action2, Action3, Action4;
    std::string ImageCardGray;
    std::string ImageCardRed;
    std::vector<GameObject*> arrows;
    std::string tempSprite;

    void Load(const Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Closes the gate for 0.1 s first, also with animations off.
    void PlaySpin360(CardAction action1 = {}, CardAction action2 = {}, CardAction action3 = {},
                     CardAction action4 = {});
    void PlayShiver(CardAction action1 = {}, CardAction action2 = {});
    // The card grows into view from scale 0.
    void PlayScaleBig(CardAction action1 = {});
    void PlayScaleSmall(CardAction action1 = {});
    void InvokeAction1() { Run(Action1); }
    void InvokeAction2() { Run(Action2); }
    void InvokeAction3() { Run(Action3); }
    void InvokeAction4() { Run(Action4); }
    void CardHalfSpinFinish() {}
    void CardSpinFinish() {}
    // Turns the card over onto a blank gray face and back onto its own face.
    void PlayEmptySpinFill();
    // Restores the face saved by PlayEmptySpinFill, if one is still saved.
    void RestoreSavedFace();
    // Shows the pictures one by one on the character picture, then runs action.
    Sequence PlayManualAnimation(CardAction action, std::vector<std::string> pictures);
    void MakeCardRed();
    void MakeCardLight();
    void SetCardColorGray();
    void SetCardColorRed();
    // One activity of the animation gate, opened while a clip of this card plays.
    void IsPlayingAnimationTrue();
    void IsPlayingAnimationFalse();
    // Opens one activity now and closes it after time seconds.
    void IsPlayingAnimationTrueForTime(float time);
    void TurnOffArrows();
    // The player card tapped itself: the tutorial and the wrong-move marker hook in here.
    // The player tapped its own card: the first step of the guided stage waits for just that.
    void PlayUserDidSomethingStupid();

    bool HoldsGate() const { return holdsGate; }

  private:
    bool Animating() const;
    void Play(const std::string& state);
    static void Run(const CardAction& action);
    Sequence EnumRed();
    Sequence EnumLight();
    Image* Picture() const;

    Card* card = nullptr;
    bool holdsGate = false;
    int timedBrackets = 0;
    bool faceSaved = false;
    SequenceHandle tint;
};

}  // namespace gv
