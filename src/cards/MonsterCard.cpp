/*
 * Runs a monster from its start through fights and turns to its death and drop. Fights and burning
 * only lower its health; CheckStatus is where the loss turns into Die, whose animation callbacks
 * grey the face, clear the cell and call SpawnDrop. The dying flag guards this path against a
 * second run. Variants plug in through the virtual StrikeBack, CountsKill and SpawnDrop, or call
 * BehaveTail from their own turn step.
 */
#include "cards/MonsterCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"
#include "presentation/CardParticleManager.h"
#include "presentation/specialEffect.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterCard);

void MonsterCard::Load(const Fields& f) {
    Card::Load(f);
    f.Read("weaponValue", weaponValue);
    f.Read("SpwanMagicBoxOnDestroy", SpwanMagicBoxOnDestroy);
    f.Read("SpwanGradualHealingPortionOnDestroy", SpwanGradualHealingPortionOnDestroy);
}

void MonsterCard::Start() {
    CardMovable = true;
    if (BalanceManager* balance = BalanceManager::Instance()) {
        value = balance->GetMonsterHealth(HealthInitial, HealthC);
        weaponValue = balance->GetMonsterAttack(WeaponInitial, WeaponC);
    }
    // Read after the balance manager has set the health, so it records the full starting amount.
    OriginValue = Value();
    Behave();
}

// A base of 5 with 2 permanent, 1 temporary and 3 decrease gives 5. The sum has no floor, which is
// why StrikeBack tests for zero or less.
int MonsterCard::WeaponValue() const {
    if (!cardStatusManager) return weaponValue;
    return weaponValue + cardStatusManager->PermnIncreaseAttack() +
           cardStatusManager->TempIncreaseAttack() - cardStatusManager->TempDecreaseAttack();
}

Action MonsterCard::Interact(Vector2Int) {
    return kit::FightPlayer(*this, [this](Vector2Int move) { StrikeBack(move); });
}

void MonsterCard::StrikeBack(Vector2Int move) {
    if (WeaponValue() <= 0) return;
    PlayerCard* player = kit::Player();
    if (!player) return;
    // The strike goes against the player's move: a move of (1, 0) is answered along (-1, 0).
    kit::StrikePlayer(*this, Vector2Int{0, 0} - move, WeaponValue());
    if (player->cardAnimator)
        player->cardAnimator->PlayShiver(
            kit::IfAlive(*player, [player] { player->VisualUpdate(); }));
    else
        player->VisualUpdate();
}

void MonsterCard::Behave() {
    PosionTick();
    BehaveTail();
}

// Burning comes before the check, so a monster killed by fire starts dying in the same turn.
void MonsterCard::BehaveTail() {
    CheckIsInFireDamage();
    CheckIsInFrozen();
    SetTextBotHP(Shown(Value()));
    SetTextTopAttack(Shown(WeaponValue()));
    CheckStatus();
}

// IsInFire marks a fresh lighting and NeedToFireOff a running burn. Newly lit with 2 turns left, a
// monster loses nothing on the first call, takes damage on the next two and then goes out. Lit
// again while burning, it takes damage without using up a turn.
void MonsterCard::CheckIsInFireDamage() {
    int d = fire::fireDamage;
    auto take = [this, d] {
        SetTextTopPopup("-" + std::to_string(d));
        SetValue(Value() - d);
    };
    if (IsInFire) {
        if (NeedToFireOff) take();
        IsInFire = false;
        NeedToFireOff = true;
    } else if (NeedToFireOff) {
        take();
        IsInFireTurnLeft -= 1;
        if (IsInFireTurnLeft <= 0) {
            NeedToFireOff = false;
            if (auto* effects = GetComponent<CardParticleManager>())
                effects->StopParticleIsInFire();
        }
    }
}

// A freeze lasts one call as NeedToFrozenOff: the first call moves the flag over, and the next
// clears it unless the monster was frozen again.
void MonsterCard::CheckIsInFrozen() {
    if (IsInFrozen) {
        IsInFrozen = false;
        NeedToFrozenOff = true;
    } else {
        NeedToFrozenOff = false;
    }
}

void MonsterCard::CheckStatus() {
    // A card made during a turn is checked before its start step has set its health.
    if (!IsStarted()) return;
    if (Value() <= 0) Die();
    VisualUpdate();
}

void MonsterCard::Die() {
    // A dying monster is checked again before it is gone (its turn, then the status pass):
    // its death is counted and its spin started only once.
    if (dying) return;
    dying = true;
    if (CountsKill())
        if (GameManager* gm = kit::Board()) gm->IncreaseTempKillCount(1);
    kit::Sfx("MonsterDeath");
    auto face = kit::IfAlive(*this, [this] {
        EmptyCard();
        if (cardAnimator) cardAnimator->SetCardColorGray();
    });
    auto remove = kit::IfAlive(*this, [this] {
        Vector2Int cell = Position;
        GameManager* gm = kit::Board();
        // Another card may hold the cell by the time the spin ends; then nothing is removed and
        // nothing dropped.
        if (!gm || gm->getCard(cell) != this) return;
        gm->DestroyCard(cell);
        SpawnDrop();
    });
    if (cardAnimator)
        cardAnimator->PlaySpin360({}, face, remove);
    else {
        face();
        remove();
    }
}

void MonsterCard::SpawnDrop() {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return;
    // The magic box wins if both flags are set, and either flag replaces the random drop.
    if (SpwanMagicBoxOnDestroy) {
        kit::TutorialStep(1);
        generator->GenerateCardType(Position, "MagicBoxCard", 1);
        return;
    }
    if (SpwanGradualHealingPortionOnDestroy) {
        kit::TutorialStep(5);
        if (Card* potion = generator->GenerateCardType(Position, "GradualHealingPortionCard", 1))
            potion->HealthInitial += 2;
        return;
    }
    int r = GetWorld().RulesRandom().Range(0, 52);
    // Rolls below 40 give gold: 39 is gold, 40 a healing potion.
    generator->GenerateCardType(Position, r < 40 ? "GoldCard" : "InstantHealingPortionCard", 1);
}

void MonsterCard::VisualUpdate() {
    Card::VisualUpdate();
    if (GOPosionDisplay) {
        GOPosionDisplay->SetActive(true);
        // The poison icon stays active and is hidden by scaling it to zero.
        float s = FirstDelayedPosion != 0 ? 1.0f : 0.0f;
        GOPosionDisplay->GetTransform().localScale = {s, s, s};
    }
    SetTextBotHP(Shown(Value()));
    SetTextTopAttack(Shown(WeaponValue()));
}

}  // namespace gv
