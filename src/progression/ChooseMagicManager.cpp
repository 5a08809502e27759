/*
 * Opens the magic choice, deals the offers and closes it again through timed sequences. ShowCanvas
 * stores the level value and starts EnumShow, which activates the canvas, lets Init fill the cards
 * and then animates them in. A tap reaches Close, which starts EnumOff; that sequence locks the
 * buttons, fades out, hides the canvas and finally lets the board go on. The closing flag keeps
 * two closings from overlapping.
 */
#include "progression/ChooseMagicManager.h"

#include <algorithm>

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ChooseMagicCard.h"
#include "progression/WeaponManager.h"

namespace gv {

GV_REGISTER_COMPONENT(ChooseMagicManager);

ChooseMagicManager* ChooseMagicManager::Instance() {
    return InstanceOf<ChooseMagicManager>();
}

void ChooseMagicManager::Awake() {
    // An instance that fails the claim stops here and leaves its references and card list empty.
    if (!ClaimSingleInstance(this, false)) return;
    GameObject& self = Owner();
    CanvasChooseMagic = self.Find("CanvasChooseMagic");
    MagicListPanel = self.Find("CanvasChooseMagic/MagicListPanel");
    if (MagicListPanel)
        for (GameObject* card : MagicListPanel->Children()) Cards.push_back(card);
    if (GameObject* o = self.Find("CanvasChooseMagic/Background"))
        Background = o->GetComponent<Image>();
    if (GameObject* o = self.Find("CanvasChooseMagic/Text")) Text_ = o->GetComponent<Text>();
    if (GameObject* o = self.Find("CanvasChooseMagic/TextLine"))
        TextLine = o->GetComponent<Image>();
}

// Stays true during the closing fade, because the canvas is deactivated only at its end.
bool ChooseMagicManager::IsOpen() const {
    return CanvasChooseMagic && CanvasChooseMagic->ActiveSelf();
}

void ChooseMagicManager::ShowCanvas(int value) {
    // Must be set before the sequence starts, since Init reads it while dealing.
    IncreaseWeaponTempValue = value;
    StartSequence(EnumShow());
}

void ChooseMagicManager::OffCanvas() {
    StartSequence(EnumOff());
}

Sequence ChooseMagicManager::EnumFade(float to, float seconds) {
    float from = Background ? Background->color.a : to;
    float fromText = Text_ ? Text_->color.a : to;
    float t = 0;
    while (t < seconds) {
        co_await NextFrame();
        t += GetWorld().GetTime().deltaTime;
        float k = std::min(1.0f, t / seconds);
        if (Background) Background->color.a = from + (to - from) * k;
        if (Text_) Text_->color.a = fromText + (to - fromText) * k;
        if (TextLine) TextLine->color.a = fromText + (to - fromText) * k;
    }
}

Sequence ChooseMagicManager::EnumShow() {
    if (Text_) Text_->color.a = 0;
    if (IsOpen()) co_return;
    // The cards wake when the panel first becomes active; they must be awake before they deal.
    if (CanvasChooseMagic) CanvasChooseMagic->SetActive(true);
    Init();
    closing = false;
    if (Background) Background->color.a = 0;
    StartSequence(EnumFade(1, 0.5f));
    float t = 0;
    while (t < 0.5f) {
        t += GetWorld().GetTime().deltaTime;
        // The height grows from 0 to full in half a second: t = 0.25 gives 0.5. A last frame at t
        // = 0.52 would leave 1.04, which the line after the loop corrects to exactly 1.
        if (MagicListPanel) MagicListPanel->GetTransform().localScale = {1, 2 * t, 0.8f};
        co_await NextFrame();
    }
    if (MagicListPanel) MagicListPanel->GetTransform().localScale = {1, 1, 1};
}

void ChooseMagicManager::Init() {
    RandomMagic.clear();
    ChooseMagicCards.clear();
    for (GameObject* card : Cards) {
        auto* offer = card->GetComponent<ChooseMagicCard>();
        if (!offer) continue;
        offer->Bind();
        ChooseMagicCards.push_back(offer);
        // Replaces the listeners left from the last opening, including the old Pick. It has to
        // come before the offers are set, because each card then adds its Pick behind this Close.
        if (offer->button) offer->button->onClick.SetListener([this] { Close(); });
        // Undoes the hiding of cards that had no offer the last time.
        card->SetActive(true);
    }
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons) return;
    std::vector<Weapon*> specials = weapons->GetEquipedWeapons();
    // With all slots taken, card k offers a level of equipped weapon k; cards beyond the list are
    // hidden.
    if (weapons->IsEquipedFull()) {
        for (size_t k = 0; k < ChooseMagicCards.size(); ++k) {
            if (k < specials.size())
                ChooseMagicCards[k]->SetMagic(specials[k]);
            else
                ChooseMagicCards[k]->Owner().SetActive(false);
        }
        return;
    }
    if (!kit::TutorialCleared()) {
        for (size_t k = 0; k < ChooseMagicCards.size(); ++k) {
            // Entry 0 of the list is skipped: cards 0, 1 and 2 offer entries 1, 2 and 3. A list of
            // three entries would fill two cards and hide the third.
            size_t index = k + 1;
            if (index < weapons->WeaponList.size())
                ChooseMagicCards[k]->SetRandomMagic(&weapons->WeaponList[index],
                                                    IncreaseWeaponTempValue);
            else
                ChooseMagicCards[k]->Owner().SetActive(false);
        }
        return;
    }
    auto offered = [this](Weapon* w) {
        return std::find(RandomMagic.begin(), RandomMagic.end(), w) != RandomMagic.end();
    };
    for (ChooseMagicCard* card : ChooseMagicCards) {
        // The draw is bounded: with fewer distinct weapons drawable than cards, a card offers a
        // level-up of a collected weapon not yet on the panel, or stays hidden.
        Weapon* pick = nullptr;
        // A null draw or a weapon already on the panel uses up one of the 32 tries.
        for (int draw = 0; draw < kDrawsPerCard && !pick; ++draw) {
            Weapon* w = weapons->GetRandomWeapon();
            if (w && !offered(w)) pick = w;
        }
        if (!pick)
            for (Weapon* w : specials)
                if (!offered(w)) {
                    pick = w;
                    break;
                }
        if (!pick) {
            card->Owner().SetActive(false);
            continue;
        }
        // Recorded before the next card draws, which is what keeps the offers distinct.
        RandomMagic.push_back(pick);
        card->SetRandomMagic(pick, IncreaseWeaponTempValue);
    }
}

void ChooseMagicManager::Close() {
    // Reported only on the tap path; closing through OffCanvas or SelectMagic does not advance the
    // tutorial.
    if (!kit::TutorialCleared()) kit::TutorialStep(3);
    OffCanvas();
}

Sequence ChooseMagicManager::EnumOff() {
    if (closing) co_return;
    closing = true;
    // A second tap while the panel closes must not apply a second pick.
    for (ChooseMagicCard* card : ChooseMagicCards)
        if (card->button) card->button->interactable = false;
    StartSequence(EnumFade(0, 0.5f));
    // The cards vanish at once, while the background and text fade for the next half second.
    if (MagicListPanel) MagicListPanel->GetTransform().localScale = {0, 0, 0};
    float t = 0;
    while (t < 0.5f) {
        co_await NextFrame();
        t += GetWorld().GetTime().deltaTime;
    }
    if (CanvasChooseMagic) CanvasChooseMagic->SetActive(false);
    for (ChooseMagicCard* card : ChooseMagicCards)
        if (card->button) card->button->interactable = true;
    closing = false;
    // Comes last, so the board is not released while the panel is still on screen.
    if (GameManager* gm = kit::Board()) gm->PickingMagic = false;
}

}  // namespace gv
