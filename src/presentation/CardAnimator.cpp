/*
 * Plays a card's clips and runs the continuations that belong to them, while telling the shared
 * CardAnimationManager when activity starts and ends. Each Play method stores its continuations in
 * the action slots and starts a clip, or runs them at once when animation is off. Starts and ends
 * reported to the manager must balance: holdsGate covers the clip, timedBrackets the timed
 * activities. Update and OnDestroy close whatever would otherwise stay open.
 */
#include "presentation/CardAnimator.h"

#include "board/InGameTutorial.h"
#include "persistence/SaveDataManager.h"

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/Card.h"
#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace gv {

GV_REGISTER_COMPONENT(CardAnimator);

void CardAnimator::Load(const Fields& f) {
    f.Read("ImageCardGray", ImageCardGray);
    f.Read("ImageCardRed", ImageCardRed);
}

void CardAnimator::Awake() {
    animator = GetComponent<Animator>();
    card = GetComponent<Card>();
    for (GameObject* child : Owner().Children())
        if (child->Name().rfind("Arrow", 0) == 0) arrows.push_back(child);
    // Methods are registered under the names they are called by, as Invoke does with
    // "EndTimedActivity", so renaming one means changing its callers' strings as well.
    RegisterMethod("InvokeAction1", [this] { InvokeAction1(); });
    RegisterMethod("InvokeAction2", [this] { InvokeAction2(); });
    RegisterMethod("InvokeAction3", [this] { InvokeAction3(); });
    RegisterMethod("InvokeAction4", [this] { InvokeAction4(); });
    RegisterMethod("CardHalfSpinFinish", [this] { CardHalfSpinFinish(); });
    RegisterMethod("CardSpinFinish", [this] { CardSpinFinish(); });
    RegisterMethod("IsPlayingAnimationTrue", [this] { IsPlayingAnimationTrue(); });
    RegisterMethod("IsPlayingAnimationFalse", [this] { IsPlayingAnimationFalse(); });
    RegisterMethod("MakeCardLight", [this] { MakeCardLight(); });
    RegisterMethod("EndTimedActivity", [this] {
        // With nothing open the call is ignored, so an end is not reported twice.
        if (timedBrackets <= 0) return;
        --timedBrackets;
        if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseEnd();
    });
}

void CardAnimator::Update() {
    // A clip that ended without its closing event (or never started) still lets the gate go.
    if (holdsGate && animator && !animator->IsPlaying()) IsPlayingAnimationFalse();
    GameManager* gm = GameManager::Instance();
    // With ShowAnimationCompleted set, the picture shows the manager's state: red while something
    // plays, black otherwise.
    if (!gm || !gm->ShowAnimationCompleted) return;
    Image* picture = Picture();
    auto* gate = CardAnimationManager::Instance();
    if (picture && gate)
        picture->color = gate->IsPlayingAnimation() ? Color::Red() : Color::Black();
}

// Pays back every start this card still owes. Destroyed during a clip with two timed activities
// open, it reports three ends; without them the manager would go on counting a card that is gone.
void CardAnimator::OnDestroy() {
    auto* gate = CardAnimationManager::Instance();
    if (!gate) return;
    if (holdsGate) gate->IncreaseEnd();
    for (; timedBrackets > 0; --timedBrackets) gate->IncreaseEnd();
    holdsGate = false;
}

// When this is false the Play methods skip the clip but still run their continuations, so game
// logic does not depend on animation being on.
bool CardAnimator::Animating() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->PlayAnimation && animator;
}

void CardAnimator::Run(const CardAction& action) {
    // A continuation may replace the stored slots (a new play): run a copy.
    if (!action) return;
    CardAction copy = action;
    copy();
}

// Takes the gate before the clip starts. The animator is used unchecked, so callers must have
// asked Animating first.
void CardAnimator::Play(const std::string& state) {
    IsPlayingAnimationTrue();
    animator->Play(state);
}

// Stores up to four continuations, which InvokeAction1 to InvokeAction4 are registered to run by
// name. The delay is set on the manager even when no clip is played.
void CardAnimator::PlaySpin360(CardAction action1, CardAction action2, CardAction action3,
                               CardAction action4) {
    Action1 = action1;
    Action2 = action2;
    Action3 = action3;
    Action4 = action4;
    if (auto* gate = CardAnimationManager::Instance()) gate->SetDealy(0.1f);
    if (!Animating()) {
        // Runs the parameters rather than the slots, so all four still run in order if one of them
        // starts a new play and overwrites the slots.
        for (const CardAction* a : {&action1, &action2, &action3, &action4}) Run(*a);
        return;
    }
    Play("Spin360");
}

void CardAnimator::PlayShiver(CardAction action1, CardAction action2) {
    Action1 = action1;
    Action2 = action2;
    // Cleared so that continuations left from an earlier spin cannot run during this clip.
    Action3 = {};
    Action4 = {};
    if (!Animating()) {
        Run(action1);
        Run(action2);
        return;
    }
    Play("Shiver");
}

void CardAnimator::PlayScaleBig(CardAction action1) {
    Action1 = action1;
    Action2 = Action3 = Action4 = {};
    if (!Animating()) {
        Run(action1);
        return;
    }
    // Set only when a clip follows. Without one, nothing here would bring the card back from zero
    // scale.
    GetTransform().localScale = {0, 0, 0};
    Play("ScaleBig");
}

void CardAnimator::PlayScaleSmall(CardAction action1) {
    Action1 = action1;
    Action2 = Action3 = Action4 = {};
    if (!Animating()) {
        Run(action1);
        return;
    }
    Play("ScaleSmall");
}

// Shows the card grey and empty, spins it, and fills it from the second continuation. With
// animation off the whole change happens within this call.
void CardAnimator::PlayEmptySpinFill() {
    Image* picture = Picture();
    if (picture) {
        // The face must be saved before SetCardColorGray replaces the sprite.
        tempSprite = picture->sprite;
        faceSaved = true;
    }
    SetCardColorGray();
    if (card) card->EmptyCard();
    PlaySpin360({}, [this] {
        // Filled first and restored second, so the saved sprite has the last word.
        if (card) card->FillCard();
        RestoreSavedFace();
    });
}

// Restores at most once per save; without a saved face the call does nothing.
void CardAnimator::RestoreSavedFace() {
    if (!faceSaved) return;
    faceSaved = false;
    if (Image* picture = Picture()) picture->sprite = tempSprite;
}

// Shows the pictures one after another, then runs action. Both arguments are taken by value
// because the sequence outlives the call that made it.
Sequence CardAnimator::PlayManualAnimation(CardAction action, std::vector<std::string> pictures) {
    Card* owner = card;
    if (owner) owner->sprites.clear();
    for (const std::string& picture : pictures) {
        // The wait is a third of the card's timeToNextAnimate, read anew for each picture, or
        // about 0.033 seconds without a card. One more frame passes after each picture.
        co_await Seconds(owner ? owner->timeToNextAnimate / 3 : 0.1f / 3);
        if (owner && owner->ImageCharactor) owner->ImageCharactor->sprite = picture;
        co_await NextFrame();
    }
    if (action) action();
}

void CardAnimator::MakeCardRed() {
    // Red and light share one sequence handle. Stopping the running one first keeps two fades from
    // pulling the same colour in opposite directions.
    StopSequence(tint);
    tint = StartSequence(EnumRed());
}

void CardAnimator::MakeCardLight() {
    StopSequence(tint);
    tint = StartSequence(EnumLight());
}

Sequence CardAnimator::EnumRed() {
    for (;;) {
        Image* picture = Picture();
        // Green alone decides the end, and blue moves by the same step. At one unit per second, a
        // fade from 1 to 0.5 takes about half a second.
        if (!picture || picture->color.g <= 0.5f) co_return;
        float dt = GetWorld().GetTime().deltaTime;
        picture->color.g -= dt;
        picture->color.b -= dt;
        co_await NextFrame();
    }
}

Sequence CardAnimator::EnumLight() {
    for (;;) {
        Image* picture = Picture();
        // The reverse of EnumRed. It also ends when the picture is gone, which is looked up afresh
        // on each frame.
        if (!picture || picture->color.g >= 1) co_return;
        float dt = GetWorld().GetTime().deltaTime;
        picture->color.g += dt;
        picture->color.b += dt;
        co_await NextFrame();
    }
}

void CardAnimator::SetCardColorGray() {
    if (Image* picture = Picture()) picture->sprite = ImageCardGray;
}

void CardAnimator::SetCardColorRed() {
    if (Image* picture = Picture()) picture->sprite = ImageCardRed;
}

// Repeated calls count as one start, so a clip begun while another still holds the gate adds
// nothing. The flag is raised only if a manager took the start.
void CardAnimator::IsPlayingAnimationTrue() {
    if (holdsGate) return;
    if (auto* gate = CardAnimationManager::Instance()) {
        gate->IncreaseStart();
        holdsGate = true;
    }
}

// May be reached both by name and from Update for the same clip; only the first call reports the
// end.
void CardAnimator::IsPlayingAnimationFalse() {
    if (!holdsGate) return;
    holdsGate = false;
    if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseEnd();
}

// Unlike the clip's gate, each call opens a bracket of its own. Two overlapping calls report two
// starts, and each delayed EndTimedActivity closes one of them.
void CardAnimator::IsPlayingAnimationTrueForTime(float time) {
    auto* gate = CardAnimationManager::Instance();
    if (!gate) return;
    gate->IncreaseStart();
    ++timedBrackets;
    Invoke("EndTimedActivity", time);
}

void CardAnimator::TurnOffArrows() {
    for (GameObject* arrow : arrows) arrow->SetActive(false);
}

Image* CardAnimator::Picture() const {
    return GetComponent<Image>();
}

void CardAnimator::PlayUserDidSomethingStupid() {
    // Acts only while the save has the tutorial uncleared, and moves it on from step 0 alone; at
    // later steps the call changes nothing.
    if (SaveDataManager::Data().IsClearTutorial) return;
    if (InGameTutorial* tutorial = InGameTutorial::Instance(); tutorial && tutorial->Step == 0)
        tutorial->NextStep(0);
}

}  // namespace gv
