/*
 * Runs the fate choice from opening the canvas to applying the outcome. ShowCanvas starts a
 * sequence that fades in the background and then has Init deal the cards. A tapped card calls
 * LockCards and GetFate, plays its reveal and returns through ChooseFate, which closes the canvas
 * and either rescues the player or goes on to the revive check. The fades run as separate
 * sequences beside the one that waits, so the waiting times have to match their lengths.
 */
#include "progression/ChooseFateManager.h"

#include <algorithm>

#include "board/GameManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "presentation/SoundManager.h"
#include "progression/AlphaFade.h"
#include "progression/ChooseCard.h"

namespace gv {

GV_REGISTER_COMPONENT(ChooseFateManager);

namespace {

constexpr float kBackgroundFadeIn = 0.8f;
constexpr float kTextFade = 0.5f;
constexpr float kFadeOut = 1.0f;

// Depth first, below root but not root itself; with duplicate names the first one met wins.
GameObject* FindBelow(GameObject& root, const std::string& name) {
    for (GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* Named(GameObject& root, const char* name) {
    GameObject* o = FindBelow(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

ChooseFateManager* ChooseFateManager::Instance() { return InstanceOf<ChooseFateManager>(); }

void ChooseFateManager::Awake() {
    // One per in-game scene.
    if (!ClaimSingleInstance(this, false)) return;
    GameObject& root = Owner();
    CanvasChooseFate = FindBelow(root, "CanvasChooseFate");
    // With no canvas of its own the manager's object stands in. IsOpen then stays false and the
    // object is never switched off, which would also stop this component.
    if (!CanvasChooseFate) CanvasChooseFate = &root;
    if (GameObject* slots = FindBelow(root, "Cards"))
        for (GameObject* slot : slots->Children()) Cards.push_back(slot);
    Background = Named<Image>(root, "Background");
    Text_ = Named<Text>(root, "Text_");
    TextLine = Named<Image>(root, "TextLine");
}

bool ChooseFateManager::IsOpen() const {
    return CanvasChooseFate && CanvasChooseFate->ActiveSelf() && CanvasChooseFate != &Owner();
}

void ChooseFateManager::ShowCanvas() {
    IsShowedCanvas = true;
    StartSequence(EnumShowCanvas());
}

Sequence ChooseFateManager::EnumShowCanvas() {
    if (IsOpen()) co_return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundPlayerDeath();
    if (CanvasChooseFate) CanvasChooseFate->SetActive(true);
    if (Background) StartSequence(AlphaFade(&Background->color, 1, kBackgroundFadeIn));
    float waited = 0;
    // Counts game time alongside the background fade, so the cards are dealt only once the
    // background is fully visible.
    while (waited < kBackgroundFadeIn) {
        co_await NextFrame();
        waited += GetWorld().GetTime().deltaTime;
    }
    FadeTexts(1, kTextFade);
    Init();
}

void ChooseFateManager::FadeTexts(float alpha, float seconds) {
    if (Text_) StartSequence(AlphaFade(&Text_->color, alpha, seconds));
    if (TextLine) StartSequence(AlphaFade(&TextLine->color, alpha, seconds));
}

void ChooseFateManager::Init() {
    for (GameObject* slot : Cards) {
        if (ChooseCard* card = slot->GetComponent<ChooseCard>()) card->Reset();
        slot->SetActive(false);
    }
    int deathLevel = SaveDataManager::Data().DeathLevel;
    // This is the number the odds are built on, one less than the cards dealt, as the loop below
    // includes its upper bound. At DeathLevel 3 it is 5: six cards, if there are enough slots, and
    // a chance of one in five.
    TotalCardNumber = 8 - deathLevel;
    // ChooseCards is not emptied between deals, so this mark separates the cards added now from
    // earlier ones.
    size_t dealtBefore = ChooseCards.size();
    if (deathLevel < 9) {
        for (int i = 0; i <= TotalCardNumber && i < static_cast<int>(Cards.size()); ++i) {
            GameObject* slot = Cards[static_cast<size_t>(i)];
            if (ChooseCard* card = slot->GetComponent<ChooseCard>()) ChooseCards.push_back(card);
            slot->SetActive(true);
        }
    }
    for (size_t i = dealtBefore; i < ChooseCards.size(); ++i) {
        ChooseCards[i]->PlayStart();
        ChooseCards[i]->Enable();
    }
    // A record beyond the highest level would deal no card to tap; fate is then simply good.
    if (ChooseCards.size() == dealtBefore) ChooseFate(true);
}

bool ChooseFateManager::GetFate() {
    // DeathLevel 7 gives 1 and level 8 gives 0, so from level 7 on the fate is good without a
    // draw.
    if (TotalCardNumber <= 1) return true;
    return GetWorld().RulesRandom().Range(0, TotalCardNumber) == 0;
}

void ChooseFateManager::LockCards() {
    for (ChooseCard* card : ChooseCards) card->Disable();
}

void ChooseFateManager::ChooseFate(bool fate) {
    for (ChooseCard* card : ChooseCards) card->FadeOut();
    SoundManager* sound = SoundManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (fate) {
        if (sound) sound->PlaySoundRebirth();
        OffCanvas();
        if (!gm) return;
        // The pending loss is withdrawn before the turns and the player's health are restored.
        gm->IsLossPending = false;
        gm->InverseTurnCount(10);
        if (PlayerCard* player = gm->playerCard) {
            // Death resistance: a divine shield and at least one health.
            player->EnableDivineShield();
            player->SetValue(std::max(player->Value(), 1));
        }
    } else {
        if (sound) sound->PlaySoundFateFail();
        OffCanvas();
        if (!gm) return;
        if (gm->playerCard) gm->DestroyCardAndFill(gm->playerCard->Position, 2);
        // Comes after the player card has been removed; neither step waits for the canvas to
        // finish fading.
        gm->CheckRevive();
    }
}

void ChooseFateManager::OffCanvas() { StartSequence(EnumOffCanvas()); }

Sequence ChooseFateManager::EnumOffCanvas() {
    if (Background) StartSequence(AlphaFade(&Background->color, 0, kFadeOut));
    FadeTexts(0, kTextFade);
    float waited = 0;
    // Waits for the background, the longer of the two fades (1 second against 0.5), since hiding
    // the canvas earlier would cut it short.
    while (waited < kFadeOut) {
        co_await NextFrame();
        waited += GetWorld().GetTime().deltaTime;
    }
    if (CanvasChooseFate && CanvasChooseFate != &Owner()) CanvasChooseFate->SetActive(false);
}

}  // namespace gv
