/*
 * Handles one card of the fate choice, from tap to reported outcome. The tap asks the
 * ChooseFateManager for the fate and starts the matching reveal; ChooseGood or ChooseBad then
 * passes the result back, and the manager fades out the dealt cards. The manager also drives the
 * card's other states: Reset before a deal, PlayStart and Enable when dealt, Disable once a card
 * is tapped.
 */
#include "progression/ChooseCard.h"

#include "board/StageJournalRecorder.h"

#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/AlphaFade.h"
#include "progression/ChooseFateManager.h"

namespace gv {

GV_REGISTER_COMPONENT(ChooseCard);

namespace {
constexpr float kFadeOut = 1.0f;

GameObject* Child(GameObject& root, const std::string& name) {
    for (GameObject* child : root.Children())
        if (child->Name() == name) return child;
    return nullptr;
}
}  // namespace

void ChooseCard::Awake() {
    animator = GetComponent<Animator>();
    button = GetComponent<Button>();
    ResultBad = Child(Owner(), "ResultBad");
    ResultGood = Child(Owner(), "ResultGood");
    if (button) button->onClick.SetListener([this] { ChooseFate(); });
    // Registered by name so that the reveal animations can call them as events when they finish.
    RegisterMethod("ChooseGood", [this] { ChooseGood(); });
    RegisterMethod("ChooseBad", [this] { ChooseBad(); });
}

bool ChooseCard::Play(const char* state) {
    if (!animator) return false;
    animator->SetEnabled(true);
    animator->Play(state);
    // A state that did not start gives false, which tells ChooseFate that no animation event will
    // follow.
    return animator->IsPlaying();
}

void ChooseCard::ChooseFate() {
    ChooseFateManager* manager = ChooseFateManager::Instance();
    if (!manager) return;
    for (size_t i = 0; i < manager->ChooseCards.size(); ++i)
        if (manager->ChooseCards[i] == this) StageJournalRecorder::Input({{"fate", i}});
    // One tap decides: the other cards stop answering at once, not only when the reveal ends.
    manager->LockCards();
    bool fate = manager->GetFate();
    if (fate) {
        // Without a running reveal nothing would report the outcome and the choice would hang, so
        // it is reported directly.
        if (!Play("ChooseGood")) ChooseGood();
    } else {
        if (!Play("ChooseBad")) ChooseBad();
    }
}

void ChooseCard::ChooseGood() {
    if (ChooseFateManager* manager = ChooseFateManager::Instance()) manager->ChooseFate(true);
}

void ChooseCard::ChooseBad() {
    if (ChooseFateManager* manager = ChooseFateManager::Instance()) manager->ChooseFate(false);
}

void ChooseCard::PlayStart() { Play("Start"); }
void ChooseCard::PlayEnd() { Play("End"); }

void ChooseCard::Enable() {
    if (button) button->interactable = true;
    if (animator) animator->SetEnabled(true);
    if (ResultBad) ResultBad->SetActive(true);
    if (ResultGood) ResultGood->SetActive(true);
}

void ChooseCard::Disable() {
    if (button) button->interactable = false;
}

void ChooseCard::Reset() {
    if (animator) animator->SetEnabled(false);
    if (ResultBad) ResultBad->SetActive(false);
    if (ResultGood) ResultGood->SetActive(false);
}

void ChooseCard::FadeOut() {
    Disable();
    if (Image* picture = GetComponent<Image>()) StartSequence(AlphaFade(&picture->color, 0, kFadeOut));
    if (animator) animator->SetEnabled(false);
    // Either picture may be missing, since Awake stores null for a child it does not find.
    for (GameObject* result : {ResultBad, ResultGood})
        if (Image* picture = result ? result->GetComponent<Image>() : nullptr)
            StartSequence(AlphaFade(&picture->color, 0, kFadeOut));
}

}  // namespace gv
