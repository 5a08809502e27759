/*
 * Runs a monster whose turn counts down and settles poison, fire and frost before it looks at its
 * health. Behave keeps that order, with CheckStatus last, so damage from an earlier step can kill
 * in the same turn. Interact answers the player's attack through a chain of callbacks: redraw and
 * shiver, the blow against the player, then status checks on both cards. The dying flag, which
 * derived classes can read, lets the death sequence start only once.
 */
#include "cards/MonsterCountDwon.h"

#include "board/GameManager.h"
#include "cards/CardKit.h"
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
#include "presentation/ParticleManager.h"
#include "presentation/specialEffect.h"

namespace gv {

GV_REGISTER_COMPONENT(MonsterCountDwon);

void MonsterCountDwon::Load(const Fields& f) {
    CountdownCard::Load(f);
    f.Read("weaponValue", weaponValue);
}

void MonsterCountDwon::Start() {
    // A Countdown that is already set is kept; only zero falls back to 5.
    if (Countdown == 0) Countdown = 5;
    CardMovable = true;
    SetTextSmallTopLeft(Shown(Countdown));
    if (BalanceManager* balance = BalanceManager::Instance()) {
        value = balance->GetMonsterHealth(HealthInitial, HealthC);
        weaponValue = balance->GetMonsterAttack(WeaponInitial, WeaponC);
    }
    // Taken after the balanced health is in place, so OriginValue records the scaled figure and
    // not the loaded one.
    OriginValue = Value();
    VisualUpdate();
}

void MonsterCountDwon::Behave() {
    Count();
    PosionTick();
    SetTextSmallTopLeft(Shown(Countdown));
    // Tested on each turn, so CountEnd is called again for as long as Countdown stays at zero or
    // below; an override has to cope with repeated calls.
    if (Countdown <= 0) CountEnd();
    CheckIsInFireDamage();
    CheckIsInFrozen();
    SetTextBotHP(Shown(Value()));
    SetTextTopAttack(Shown(WeaponValue()));
    CheckStatus();
}

// The turn that finds IsInFire set only arms NeedToFireOff; the damage follows on later turns.
// With IsInFireTurnLeft at 2, the next two turns each take fireDamage and the second clears the
// flag. Being lit again while burning still hurts that turn but does not use up a turn of the
// count.
void MonsterCountDwon::CheckIsInFireDamage() {
    int d = fire::fireDamage;
    if (IsInFire) {
        if (NeedToFireOff) SetValue(Value() - d);
        IsInFire = false;
        NeedToFireOff = true;
    } else if (NeedToFireOff) {
        SetValue(Value() - d);
        if (--IsInFireTurnLeft <= 0) NeedToFireOff = false;
    }
}

void MonsterCountDwon::CheckIsInFrozen() {
    NeedToFrozenOff = IsInFrozen;
    IsInFrozen = false;
}

void MonsterCountDwon::CheckStatus() {
    if (!IsStarted()) return;
    // Blast marks do not touch it; only its health does.
    if (Value() <= 0 && !dying) {
        dying = true;
        kit::Sfx("MonsterDeath");
        auto face = kit::IfAlive(*this, [this] {
            EmptyCard();
            if (cardAnimator) cardAnimator->SetCardColorGray();
        });
        auto remove = kit::IfAlive(*this, [this] {
            GameManager* gm = kit::Board();
            // The spin takes time, so the cell is cleared only if it still holds this card;
            // otherwise a newcomer would be destroyed.
            if (!gm || gm->getCard(Position) != this) return;
            gm->DestroyCard(Position);
            if (CardGenerator* generator = CardGenerator::Instance())
                generator->GenerateCardType(Position, "GoldCard", 1);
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

void MonsterCountDwon::VisualUpdate() {
    CountdownCard::VisualUpdate();
    SetTextBotHP(Shown(Value()));
    SetTextTopAttack(Shown(WeaponValue()));
    if (GOPosionDisplay) {
        float s = FirstDelayedPosion != 0 ? 1.0f : 0.0f;
        GOPosionDisplay->GetTransform().localScale = {s, s, s};
    }
}

Action MonsterCountDwon::Interact(Vector2Int) {
    return [this] {
        PlayerCard* player = kit::Player();
        if (!player) return;
        // Points from the player to this card. With the monster at (2,1) and the player at (1,1)
        // it is (1,0), and the stab below uses the negated (-1,0), back towards the player.
        Vector2Int move = Position - player->Position;
        if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.1f);
        auto strike = kit::IfAlive(*this, [this, move] {
            if (WeaponValue() <= 0) return;
            PlayerCard* p = kit::Player();
            if (!p) return;
            p->DecreaseValue(WeaponValue(), true);
            kit::Sfx("MonsterBodyAttack");
            Stab(Vector2Int{0, 0} - move, {});
            if (cardAnimator) cardAnimator->IsPlayingAnimationTrueForTime(0.1f);
            // Both cards are checked only after the player's shiver, so the blow is seen before
            // either reacts to its new health.
            auto checks = kit::IfAlive(*this, [this] {
                if (PlayerCard* q = kit::Player()) q->CheckStatus();
                CheckStatus();
            });
            auto redraw = [] {
                if (PlayerCard* q = kit::Player()) q->VisualUpdate();
            };
            if (p->cardAnimator)
                p->cardAnimator->PlayShiver(redraw, checks);
            else {
                redraw();
                checks();
            }
        });
        Action after = kit::IfAlive(*this, [this, strike] {
            VisualUpdate();
            if (cardAnimator)
                cardAnimator->PlayShiver(strike);
            else
                strike();
        });
        ParticleManager* particles = ParticleManager::Instance();
        if (!particles) {
            DecreaseValue(player->GetMaximumDamage(), true);
            after();
            return;
        }
        particles->AttackAnimation(player->WeaponParticlePosition,
                                   ImageCharactor ? &ImageCharactor->Owner() : &Owner(), Position,
                                   after);
    };
}

}  // namespace gv
