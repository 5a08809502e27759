/*
 * Runs a boss's turn, its answer in a fight, its jump and its death. Behave applies fire, frost
 * and poison through Tail, checks for death, then marks the next red cell. Interact leads through
 * StrikeBack to Blow and AfterBlow, which swaps the boss into CardToMove once the animations are
 * over. Subclasses replace Behave, Blow or CheckStatus and reuse Tail, DeathCheck and AfterBlow.
 */
#include "cards/BossCard.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
#include "cards/PlayerCard.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageClusterDefinition.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(BossCard);

void BossCard::Awake() {
    MonsterCard::Awake();
    // Must follow the base call, because Card::Awake sets CardMovable to true.
    CardMovable = false;
    BehaveSort = 1;
}

void BossCard::Strength() {
    if (BalanceManager* balance = BalanceManager::Instance()) {
        value = balance->GetMonsterHealth(HealthInitial, HealthC);
        weaponValue = balance->GetMonsterAttack(WeaponInitial, WeaponC);
    }
}

void BossCard::Start() {
    CardMovable = false;
    BehaveSort = 1;
    Strength();
    // Taken after Strength so that the healing ceiling is the full starting health.
    OriginValue = Value();
    Behave();
}

// Damage comes before the texts so they show its result, and the check comes last so a boss killed
// by burning is found in the same turn.
void BossCard::Tail(bool poisonTick) {
    CheckIsInFireDamage();
    CheckIsInFrozen();
    if (poisonTick) PosionTick();
    SetTextBotHP(Shown(Value()));
    SetTextTopAttack(Shown(WeaponValue()));
    CheckStatus();
}

void BossCard::Behave() {
    Tail(true);
    PositionToMove();
}

void BossCard::PositionToMove() {
    GameManager* gm = kit::Board();
    if (!gm) return;
    // The earlier mark is cleared before a new cell is drawn, so two turns' marks do not mix.
    gm->DisableImageBackgroundRed();
    Card* card = gm->getRandomCardExceptBossAndPlayer();
    if (!card) return;
    CardToMove = card->Position;
    hasChosenCell = true;
    gm->EnableImageBackgroundRed();
    gm->SetBossPositionToMove(CardToMove);
}

bool BossCard::CanJump() const {
    // A boss that never chose a cell (the converters) stays put: jumping to an unset cell could
    // swap it with the player or another boss.
    GameManager* gm = kit::Board();
    if (!gm || !hasChosenCell || CardToMove == Position) return false;
    Card* there = gm->getCard(CardToMove);
    // Looked up at the time of the jump, because the card on the marked cell may have changed
    // since; an empty cell refuses the jump too.
    return there && !kit::IsPlayer(there) && !dynamic_cast<BossCard*>(there);
}

void BossCard::CheckStatus() {
    DeathCheck(true);
}

void BossCard::DeathCheck(bool log) {
    // Before Start the health formula has not run, so a low value does not yet mean death.
    if (!IsStarted()) return;
    if (log) Log::Debug("보스몬스터 체력 확인");
    // The check can run again while the death animation plays; dying keeps the sound, the board's
    // notice and the drop from happening twice.
    if (Value() <= 0 && !dying) {
        dying = true;
        kit::Sfx("BossDeath");
        auto face = kit::IfAlive(*this, [this] {
            EmptyCard();
            if (cardAnimator) cardAnimator->SetCardColorGray();
        });
        auto remove = kit::IfAlive(*this, [this] {
            GameManager* gm = kit::Board();
            // The animation takes time, so the boss must still hold its cell before that cell is
            // cleared and given the drop.
            if (!gm || gm->getCard(Position) != this) return;
            if (gm->HasMethod("BossDied")) gm->CallMethod("BossDied");
            gm->DestroyCard(Position);
            SpawnDrop();
        });
        if (cardAnimator)
            cardAnimator->PlaySpin360({}, face, remove);
        else {
            face();
            remove();
        }
    }
    VisualUpdate();
}

void BossCard::SpawnDrop() {
    BalanceManager* balance = BalanceManager::Instance();
    bool endless = balance && balance->StageCluster && balance->StageCluster->IsInfiniteStage;
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateCardType(Position, endless ? "GoodBoxCard" : "GoldCard", 1);
}

Action BossCard::Interact(Vector2Int) {
    Action fight = kit::FightPlayer(*this, [this](Vector2Int move) { StrikeBack(move); });
    return [this, fight] {
        if (kit::Player() && cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.1f);
        fight();
    };
}

// A boss without attack skips the blow and its animations and goes straight to the swap.
void BossCard::StrikeBack(Vector2Int move) {
    if (WeaponValue() <= 0) {
        Jump();
        return;
    }
    Blow(move);
}

void BossCard::Blow(Vector2Int move) {
    PlayerCard* player = kit::Player();
    if (!player) return;
    player->DecreaseValue(WeaponValue(), true);
    kit::Sfx("MonsterBodyAttack");
    // The lunge goes against the player's move: a move of (1, 0) gives (-1, 0).
    Stab(Vector2Int{0, 0} - move, [] {
        if (GameManager* gm = kit::Board()) gm->Shake(1);
    });
    if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.1f);
    AfterBlow();
}

// Chains the player's shiver, the boss's spin, the other card's spin and then the swap. A missing
// animator skips its step, and the callbacks are guarded because either card may be gone by then.
void BossCard::AfterBlow() {
    PlayerCard* player = kit::Player();
    if (!player) return;
    auto redraw = kit::IfAlive(*player, [player] { player->VisualUpdate(); });
    auto leave = kit::IfAlive(*this, [this] {
        if (Value() <= 0 || !CanJump()) return;
        GameManager* gm = kit::Board();
        Card* other = gm->getCard(CardToMove);
        Vector2Int target = CardToMove;
        auto swap = kit::IfAlive(*this, [this, target] {
            GameManager* board = kit::Board();
            // Tested again after the spins: if another red cell was chosen meanwhile, this swap is
            // dropped.
            if (board && CanJump() && CardToMove == target) board->SwapCard(Position, target);
        });
        auto spinOther = [other, swap, target] {
            GameManager* board = kit::Board();
            // The address is compared before other is used, so a card that left the cell during
            // the boss's spin is not touched.
            if (!board || board->getCard(target) != other || !other->cardAnimator) {
                swap();
                return;
            }
            other->cardAnimator->PlaySpin360({}, swap);
        };
        if (cardAnimator)
            cardAnimator->PlaySpin360(spinOther);
        else
            spinOther();
    });
    if (player->cardAnimator)
        player->cardAnimator->PlayShiver(redraw, leave);
    else {
        redraw();
        leave();
    }
}

void BossCard::Jump() {
    GameManager* gm = kit::Board();
    if (gm && CanJump()) gm->SwapCard(Position, CardToMove);
}

}  // namespace gv
