/*
 * Applies a weapon's element to the board when its hit lands. For turns an element kind into a
 * shared stateless object, and its SpecialEffect looks up the cards by cell, takes the strength
 * from the weapon and changes the cards through damage, a status or gold. Cells beside or behind
 * the target are found from the step between the player's cell and the attacked one. Empty cells
 * are allowed throughout, as each lookup may give null.
 */
#include "presentation/specialEffect.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/MonsterCard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/CardParticleManager.h"
#include "presentation/CollectEffect.h"
#include "presentation/ParticleManager.h"

namespace gv {

namespace {

Card* CardAt(Vector2Int cell) {
    GameManager* gm = kit::Board();
    return gm ? gm->getCard(cell) : nullptr;
}

void HitEffect(Card& card, Weapon& weapon) {
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->SetWeaponExplosionParticle(card.Owner().WorldPosition(), weapon);
}

// Takes null so that callers can pass a lookup result straight in; the visual update follows the
// value change so the card shows its new state.
void Damage(Card* card, int amount, bool hit) {
    if (!card) return;
    card->DecreaseValue(amount, hit);
    card->VisualUpdate();
}

int Strength(Weapon& weapon) {
    return Weapon::GetEffectDamage(weapon, 0);
}

}  // namespace

// The kinds that don't override this, dark, Nature and Default, do nothing at the hit.
void specialEffect::SpecialEffect(Vector2Int, Vector2Int, Weapon&) const {}

// The objects are function statics, built on the first call and shared by all later ones, so
// callers may keep the reference but don't own it. A kind without a case of its own ends at
// kDefault.
const specialEffect& specialEffect::For(EffectKind kind) {
    static const fire kFire;
    static const ice kIce;
    static const water kWater;
    static const wind kWind;
    static const electric kElectric;
    static const Poision kPoision;
    static const Alchemy kAlchemy;
    static const light kLight;
    static const dark kDark;
    static const Nature kNature;
    static const Default kDefault;
    switch (kind) {
        case EffectKind::fire:
            return kFire;
        case EffectKind::ice:
            return kIce;
        case EffectKind::water:
            return kWater;
        case EffectKind::wind:
            return kWind;
        case EffectKind::electric:
            return kElectric;
        case EffectKind::Poision:
            return kPoision;
        case EffectKind::Alchemy:
            return kAlchemy;
        case EffectKind::light:
            return kLight;
        case EffectKind::dark:
            return kDark;
        case EffectKind::Nature:
            return kNature;
        case EffectKind::Default:
            break;
    }
    return kDefault;
}

void fire::SpecialEffect(Vector2Int, Vector2Int targetPos, Weapon& weapon) const {
    kit::Sfx("FireHit");
    int e = Strength(weapon);
    // Stored before the cell is looked up, so a hit on an empty cell replaces the shared value
    // too.
    fireDamage = e;
    Card* target = CardAt(targetPos);
    if (!target) return;
    if (target->cardStatusManager) target->cardStatusManager->SetInFire(e);
    Damage(target, e, true);
}

void ice::SpecialEffect(Vector2Int, Vector2Int targetPos, Weapon& weapon) const {
    kit::Sfx("IceHit");
    Card* target = CardAt(targetPos);
    if (!target) return;
    // The frozen flag is set even when the card has no status manager; only the attack decrease
    // depends on one.
    target->IsInFrozen = true;
    if (auto* effects = target->GetComponent<CardParticleManager>()) effects->PlayImageIsInFrozen();
    if (target->cardStatusManager) target->cardStatusManager->SetDecreaseAttack(Strength(weapon));
    target->VisualUpdate();
}

void water::SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const {
    kit::Sfx("WaterHit");
    int e = Strength(weapon);
    Damage(CardAt(targetPos), e, true);
    Vector2Int d = targetPos - originPos;
    // Turns the attack step by 90 degrees each way. From (1,1) to (2,1) the step is (1,0), the
    // sides are (0,1) and (0,-1), and the cells (2,2) and (2,0) are splashed with the full
    // strength.
    for (Vector2Int side : {Vector2Int{-d.y, d.x}, Vector2Int{d.y, -d.x}}) {
        Card* card = CardAt(targetPos + side);
        if (!card) continue;
        HitEffect(*card, weapon);
        Damage(card, e, false);
    }
}

// Damages only the card behind the target: an attack from (1,1) on (2,1) reaches (3,1). With no
// card there, neither the particle nor any damage happens; the target itself is left alone here.
void wind::SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const {
    Vector2Int d = targetPos - originPos;
    Vector2Int behindPos = targetPos + d;
    Card* behind = CardAt(behindPos);
    if (!behind) return;
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->StartEnumMakeWindParticle(targetPos, behindPos, particles->ParticleWind,
                                             ParticleManager::CellPoint(targetPos),
                                             ParticleManager::CellPoint(behindPos));
    HitEffect(*behind, weapon);
    Damage(behind, Strength(weapon), true);
}

// Strikes the target first and then the card one step further with the same strength. An empty
// cell behind ends the effect after the target's damage and the sound.
void electric::SpecialEffect(Vector2Int originPos, Vector2Int targetPos, Weapon& weapon) const {
    int e = Strength(weapon);
    Damage(CardAt(targetPos), e, true);
    kit::Sfx("ElectricHit");
    Vector2Int d = targetPos - originPos;
    Card* behind = CardAt(targetPos + d);
    if (!behind) return;
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->MakeElectricParticle(particles->ParticleElectric,
                                        ParticleManager::CellPoint(targetPos),
                                        ParticleManager::CellPoint(originPos));
    HitEffect(*behind, weapon);
    Damage(behind, e, true);
}

void Poision::SpecialEffect(Vector2Int, Vector2Int targetPos, Weapon& weapon) const {
    kit::Sfx("PoisionHit");
    Card* target = CardAt(targetPos);
    // Only monsters and bosses have their schedule ticked; poison put on anything else (a
    // countdown monster) would sit there for ever, so it has no effect.
    if (!kit::IsMonster(target) || !target->cardStatusManager) return;
    target->cardStatusManager->SetPoision(Strength(weapon));
    if (auto* effects = target->GetComponent<CardParticleManager>())
        effects->PlayParticlePosionExplosion();
    target->VisualUpdate();
}

void Alchemy::SpecialEffect(Vector2Int, Vector2Int targetPos, Weapon& weapon) const {
    kit::Sfx("AlchemyHit");
    int amount = Strength(weapon);
    // Captures the amount by value, not the weapon, and looks up the board when run, so it doesn't
    // depend on this call still being active.
    auto credit = [amount] {
        if (GameManager* gm = kit::Board()) {
            gm->IncreasePlayerGold(amount);
            gm->IncreaseTempGold(amount);
        }
    };
    CollectEffect::Coins(CardAt(targetPos), credit, amount);
}

void light::SpecialEffect(Vector2Int, Vector2Int, Weapon&) const {
    Log::Debug("light SpecialEffect");
}

}  // namespace gv
