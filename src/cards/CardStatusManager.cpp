/*
 * Keeps a card's timed effects in up to five tracks of four slots each, turns them into changes of
 * the card's value and draws them as icons and totals. The setters write into the tracks, and
 * poison and fire must first get past the divine shield. On a status tick ActivateTempValue
 * advances the tracks and then settles the pending heal, poison and fire amounts on the card.
 * VisualUpdate reads the slots afresh, so it has to run after a change for the face to match.
 */
#include "cards/CardStatusManager.h"

#include <algorithm>

#include "board/RulesHooks.h"
#include "cards/Card.h"
#include "cards/CardStatusUI.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/CardStatusIcon.h"

namespace gv {

GV_REGISTER_COMPONENT(CardStatusManager);

namespace {
constexpr Color kHealColor{0, 1, 0, 1};
}

void CardStatusManager::Load(const Fields& f) {
    f.Read("ShowXInterval", ShowXInterval);
    f.Read("ShowYInterval", ShowYInterval);
}

void CardStatusManager::Awake() {
    GameObject& self = Owner();
    card = GetComponent<Card>();
    auto text = [&](const char* path) -> Text* {
        GameObject* o = self.Find(path);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    TextHealthStatusValue = text("Status/TextHealthStatusValue");
    TextWeaponStatusValue = text("Status/TextWeaponStatusValue");
    TransformLeft = self.Find("Status/Left");
    TransformRight = self.Find("Status/Right");
    // The first track found with a given flag takes that role and later ones are ignored. A role
    // without a track stays null, which is why the setters test before writing.
    for (CardStatusUI* track : self.GetComponentsInChildren<CardStatusUI>(true)) {
        if (track->IsIncreaseAttack && !IncreaseAttack) IncreaseAttack = track;
        if (track->IsDecreaseAttack && !DecreaseAttack) DecreaseAttack = track;
        if (track->IsIncreaseHealth && !IncreaseHealth) IncreaseHealth = track;
        if (track->IsPoision && !Poision) Poision = track;
        if (track->IsInFire && !InFire) InFire = track;
    }
}

void CardStatusManager::SetIncreaseAttack012(int num) {
    if (IncreaseAttack) IncreaseAttack->SetTickValue012(num);
}
void CardStatusManager::SetIncreaseAttack3(int num) {
    if (IncreaseAttack) IncreaseAttack->SetTickValue3(num);
}
// Shares the slot handling of SetIncreaseAttack3, so a change there alters this effect too.
void CardStatusManager::SetIncreaseAttackDark(int num) {
    SetIncreaseAttack3(num);
}
void CardStatusManager::SetDecreaseAttack(int num) {
    if (DecreaseAttack) DecreaseAttack->SetTickValue0(num);
}
void CardStatusManager::SetIncreaseHealth0(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue0(num);
}
// Goes to SetTickValue1, whereas SetIncreaseHealth0 goes to SetTickValue0; the two are not
// interchangeable.
void CardStatusManager::SetIncreaseFirstHealth(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue1(num);
}
void CardStatusManager::SetIncreaseHealth2(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue2(num);
}
void CardStatusManager::SetIncreaseHealth3(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue3(num);
}
void CardStatusManager::SetIncreaseHealth01(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue01(num);
}
void CardStatusManager::SetIncreaseHealth012(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue012(num);
}
void CardStatusManager::SetIncreaseHealth123(int num) {
    if (IncreaseHealth) IncreaseHealth->SetTickValue123(num);
}

// More than a question: a true result also marks the shield for removal. IsEnableDivineShield is
// left set here, so further poison or fire is absorbed too until that flag is cleared elsewhere.
bool CardStatusManager::ShieldTakesIt() {
    if (!card || !card->IsEnableDivineShield) return false;
    card->IsDisableDivinShield = true;
    return true;
}

void CardStatusManager::SetPoision(int num) {
    if (ShieldTakesIt()) return;
    if (Poision) Poision->SetTickValue123(num);
}

void CardStatusManager::SetInFire(int num) {
    if (ShieldTakesIt()) return;
    if (InFire) InFire->SetTickValue1(num);
}

// Resets only the three harmful tracks; attack and health increases stay, and so do pending
// amounts already held in the temp fields.
void CardStatusManager::ClearBadStatus() {
    for (CardStatusUI* track : {DecreaseAttack, Poision, InFire})
        if (track) track->ResetTick();
}

void CardStatusManager::ActivateTempValue() {
    // All tracks tick before the pending amounts are read, so whatever a tick adds to them is
    // settled in this same pass.
    for (CardStatusUI* track : {IncreaseAttack, DecreaseAttack, IncreaseHealth, Poision, InFire})
        if (track) track->BehaveTick();
    if (!card) return;
    // Healing comes before damage, which matters at the cap: with value 9, OriginValue 10, heal 3
    // and poison 2, the card goes to 10 and then 8, while the reverse order would end at 10.
    if (int n = tempIncreaseHealth; n != 0) {
        card->SetTextTopPopup("+" + std::to_string(n), kHealColor);
        RulesHooks::Effect(*card, "Heal");
        RulesHooks::Sound("HealTick");
        // Healing stops at OriginValue: value 8 with a heal of 3 and an origin of 10 gives 10,
        // though the popup still reads +3.
        if (card->Value() + n > card->OriginValue)
            card->SetValue(card->OriginValue);
        else
            card->SetValue(card->Value() + n);
        tempIncreaseHealth = 0;
    }
    if (int n = tempPoision; n != 0) {
        // Passing false for hit leaves out the slash effect, since a tick is not a blow.
        card->DecreaseValue(n, false);
        RulesHooks::Effect(*card, "Poison");
        RulesHooks::Sound("PoisonTick");
        // Cleared once applied, otherwise the same amount would be taken again on the next tick.
        tempPoision = 0;
    }
    if (int n = tempTempFire; n != 0) {
        card->DecreaseValue(n, false);
        RulesHooks::Effect(*card, "Burn");
        RulesHooks::Sound("FireTick");
        tempTempFire = 0;
    }
}

// track must not be null; VisualUpdate ensures this by calling only for a slot that is not zero. A
// missing side or template just leaves the icon out.
void CardStatusManager::PlaceIcon(CardStatusUI* track, GameObject* side, float x, float y) {
    Resources& resources = GetWorld().GetResources();
    if (!side || !resources.Has(track->IconTemplate)) return;
    GameObject* icon = resources.Instantiate(track->IconTemplate, side);
    if (!icon) return;
    icon->GetTransform().localPosition = {x, y, 0};
    icon->GetTransform().localScale = {track->SpriteScale, track->SpriteScale, 1};
    if (auto* image = icon->GetComponent<Image>()) image->sprite = track->SpriteShow;
}

void CardStatusManager::VisualUpdate() {
    // Icons are instantiated anew on each redraw, so the previous ones are switched off first.
    // Children without a CardStatusIcon are left alone.
    for (GameObject* side : {TransformLeft, TransformRight}) {
        if (!side) continue;
        for (GameObject* child : side->Children())
            if (auto* icon = child->GetComponent<CardStatusIcon>()) icon->OffIcon();
    }
    // A missing track reads as 0 in every slot, so the code below needs no null tests of its own.
    auto slot = [](CardStatusUI* track, size_t i) { return track ? track->TickValue[i] : 0; };
    for (size_t i = 0; i < 4; ++i) {
        float y = ShowYInterval * static_cast<float>(i);
        bool up = slot(IncreaseAttack, i) != 0;
        if (up) PlaceIcon(IncreaseAttack, TransformLeft, 0, y);
        // Moves one step aside only when an attack increase already occupies this row; alone it
        // takes the first place.
        if (slot(DecreaseAttack, i) != 0)
            PlaceIcon(DecreaseAttack, TransformLeft, up ? ShowXInterval : 0, y);
        // Counts icons actually drawn, so a row closes up: with no health increase, poison sits at
        // x 0 and fire at -ShowXInterval.
        int inRow = 0;
        for (CardStatusUI* track : {IncreaseHealth, Poision, InFire}) {
            if (slot(track, i) == 0) continue;
            PlaceIcon(track, TransformRight, -ShowXInterval * static_cast<float>(inRow), y);
            ++inRow;
        }
    }
    // The labels total slot 0 only. A health increase of 2 against poison 3 and fire 1 shows -2;
    // effects that cancel to 0 hide the label while their icons remain.
    ShowLabel(TextWeaponStatusValue, slot(IncreaseAttack, 0) - slot(DecreaseAttack, 0), weaponIn,
              weaponOut);
    ShowLabel(TextHealthStatusValue, slot(IncreaseHealth, 0) - slot(Poision, 0) - slot(InFire, 0),
              healthIn, healthOut);
}

void CardStatusManager::ShowLabel(Text* label, int value, SequenceHandle& fadeIn,
                                  SequenceHandle& fadeOut) {
    if (!label) return;
    // One fade per label at a time: a fade already under way in the same direction carries on,
    // so two fades never pull the same label both ways.
    if (value == 0) {
        // The text is left as it was, so the last number stays readable while it fades out.
        StopSequence(fadeIn);
        if (!IsRunning(fadeOut)) fadeOut = StartSequence(FadeLabel(label, false));
        return;
    }
    label->text = std::to_string(value);
    StopSequence(fadeOut);
    // A finished fade-out deactivates the label, so it must be active again before fading in.
    label->Owner().SetActive(true);
    if (!IsRunning(fadeIn)) fadeIn = StartSequence(FadeLabel(label, true));
}

// Starts from the label's current alpha, so a reversed fade continues without a jump. Steps are
// 0.02 per frame, about 50 frames for a full fade, so its duration follows the frame rate.
Sequence CardStatusManager::FadeLabel(Text* label, bool in) {
    if (in) {
        while (label->color.a < 1) {
            label->color.a = std::min(1.0f, label->color.a + 0.02f);
            co_await NextFrame();
        }
        co_return;
    }
    while (label->color.a >= 0) {
        label->color.a -= 0.02f;
        co_await NextFrame();
    }
    // The loop ends just below zero, so alpha is set back to exactly 0 for the next fade-in.
    label->color.a = 0;
    label->Owner().SetActive(false);
}

}  // namespace gv
