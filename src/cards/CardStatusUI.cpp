/*
 * Keeps one status schedule for a card and feeds it into the card's CardStatusManager. Grants add
 * to chosen slots; each tick pays slot 0 into the manager's matching total and moves the rest one
 * slot forward. The manager applies those totals, so nothing here touches the card's health or
 * attack directly. Changes to the schedule finish by asking the manager to redraw.
 */
#include "cards/CardStatusUI.h"

#include "cards/Card.h"
#include "cards/CardStatusManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace gv {

GV_REGISTER_COMPONENT(CardStatusUI);

void CardStatusUI::Load(const Fields& f) {
    f.Read("IsIncreaseAttack", IsIncreaseAttack);
    f.Read("IsDecreaseAttack", IsDecreaseAttack);
    f.Read("IsIncreaseHealth", IsIncreaseHealth);
    f.Read("IsPoision", IsPoision);
    f.Read("IsInFire", IsInFire);
    f.Read("IsPermnTick", IsPermnTick);
    f.Read("SpriteShow", SpriteShow);
    f.Read("SpriteScale", SpriteScale);
    f.Read("MaxShowCount", MaxShowCount);
    f.Read("TickDesc", TickDesc);
    f.Read("Icon", IconTemplate);
    // The flags add up as 0 or 1, so a template with no kind fails just as one with two does.
    // IsPermnTick is left out of the sum because it modifies the attack-up kind.
    int kinds = IsIncreaseAttack + IsDecreaseAttack + IsIncreaseHealth + IsPoision + IsInFire;
    if (kinds != 1) f.Fail("IsIncreaseAttack", "exactly one of the five track kinds set");
}

// Both searches start at this object and climb, so the nearest ancestor wins; a pointer stays null
// when no ancestor has the component.
void CardStatusUI::Awake() {
    for (GameObject* o = &Owner(); o && !card; o = o->Parent()) card = o->GetComponent<Card>();
    for (GameObject* o = &Owner(); o && !cardStatusManager; o = o->Parent())
        cardStatusManager = o->GetComponent<CardStatusManager>();
}

void CardStatusUI::Add(int num, std::initializer_list<int> slots) {
    for (int slot : slots) TickValue[static_cast<size_t>(slot)] += num;
    // Runs after the addition, so a poison or fire grant to an immune card is wiped before it can
    // be drawn.
    CheckImmune();
    Redraw();
}

void CardStatusUI::ResetTick() {
    TickValue = {0, 0, 0, 0};
    Redraw();
}

bool CardStatusUI::TickInvalid() const {
    return TickValue[0] + TickValue[1] + TickValue[2] + TickValue[3] != 0;
}

void CardStatusUI::BehaveTick() {
    CardStatusManager* m = cardStatusManager;
    // Attack changes last one turn: the old amount is cleared even when the schedule is empty, and
    // before the release below, which would otherwise be erased. Healing, poison and fire totals
    // are not cleared here.
    if (m && IsIncreaseAttack) m->TempIncreaseAttack(0);
    if (m && IsDecreaseAttack) m->TempDecreaseAttack(0);
    if (TickInvalid()) {
        int v = TickValue[0];
        if (v != 0 && m) {
            if (IsIncreaseAttack) {
                if (IsPermnTick)
                    m->PermnIncreaseAttack(m->PermnIncreaseAttack() + v);
                else
                    m->TempIncreaseAttack(m->TempIncreaseAttack() + v);
            } else if (IsDecreaseAttack) {
                m->TempDecreaseAttack(m->TempDecreaseAttack() + v);
            } else if (IsIncreaseHealth) {
                m->TempIncreaseHealth(m->TempIncreaseHealth() + v);
            } else if (IsPoision) {
                m->TempPoision(m->TempPoision() + v);
            } else if (IsInFire) {
                m->TempFire(m->TempFire() + v);
            }
        }
        // A schedule of {3, 3, 0, 0} has just released 3 and becomes {3, 0, 0, 0}, so the next
        // tick releases the second 3.
        TickValue = {TickValue[1], TickValue[2], TickValue[3], 0};
    }
    CheckImmune();
    Redraw();
}

void CardStatusUI::CheckImmune() {
    if (!card) return;
    if ((IsPoision && card->IsPoisionImmune) || (IsInFire && card->IsFireImmune))
        TickValue = {0, 0, 0, 0};
}

void CardStatusUI::Redraw() {
    if (cardStatusManager) cardStatusManager->VisualUpdate();
}

}  // namespace gv
