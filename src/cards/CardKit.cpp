/*
 * Supplies the shared steps from which card kinds build their turns: delayed calls, fights,
 * lunges, shrinking and moves. A fight runs as a chain of callbacks: the player's blow, a redraw,
 * a shiver, then the strike back. Because a card may be removed between these links, follow-ups
 * are wrapped in IfAlive, which checks an object id instead of the card pointer. The board, gate,
 * sound and effect managers are looked up at the moment of use and tested for null.
 */
#include "cards/CardKit.h"

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Numbers.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "persistence/SaveDataManager.h"
#include "presentation/CardAnimator.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManager.h"
#include "progression/Skin.h"
#include "progression/WeaponManager.h"
#include "screens/ScreenHooks.h"

namespace gv::kit {

namespace {
Sequence Delayed(float seconds, Action action) {
    co_await Seconds(seconds);
    // Calling an empty std::function throws, so this test lets callers pass an unset action as a
    // plain wait.
    if (action) action();
}

Sequence DelayedHolding(float seconds, Action action) {
    // Closed until the action has run (or its owner has gone): a frame longer than the pause's
    // margin would otherwise open the gate, and start the turn's next pass, before it.
    struct Hold {
        Hold() {
            if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseStart();
        }
        ~Hold() {
            if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseEnd();
        }
    } hold;
    // hold is a local of the coroutine, so IncreaseEnd is called both after the action has run and
    // when the suspended sequence is destroyed early.
    co_await Seconds(seconds);
    if (action) action();
}
}  // namespace

GameManager* Board() {
    return GameManager::Instance();
}

PlayerCard* Player() {
    GameManager* gm = Board();
    return gm ? gm->playerCard : nullptr;
}

void Sfx(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("Sound" + name);
}

void After(Component& owner, float seconds, Action action) {
    owner.StartSequence(Delayed(seconds, std::move(action)));
}

// The pause outlasts the action by 0.02 s: a delay of 0.5 pauses the gate for 0.52.
void AfterHolding(Component& owner, float seconds, Action action) {
    // The pause lives on the gate itself, so it ends even if owner goes away first.
    if (auto* gate = CardAnimationManager::Instance()) gate->SetDealy(seconds + 0.02f);
    owner.StartSequence(DelayedHolding(seconds, std::move(action)));
}

bool IsAlive(uint64_t objectId) {
    GameObject* object = World::Current().FindById(objectId);
    return object && !object->IsDestroyed();
}

// The id is read while wrapping, so card must still exist at this call; afterwards the wrapper
// itself no longer touches card.
Action IfAlive(Card& card, Action action) {
    uint64_t id = card.Owner().Id();
    return [id, action = std::move(action)] {
        if (IsAlive(id) && action) action();
    };
}

int BalanceTurn() {
    GameManager* gm = Board();
    return gm ? gm->GetBalanceTurn() : 0;
}

bool IsMonster(const Card* card) {
    return dynamic_cast<const MonsterCard*>(card) != nullptr;
}
bool IsPlayer(const Card* card) {
    return dynamic_cast<const PlayerCard*>(card) != nullptr;
}

std::string StartRobeName() {
    WeaponManager* weapons = WeaponManager::Instance();
    Skin* robe = weapons ? weapons->GetStartSkin() : nullptr;
    return robe ? robe->ItemName : std::string();
}

Action FightPlayer(Card& card, std::function<void(Vector2Int)> strikeBack) {
    return [&card, strikeBack] {
        PlayerCard* player = Player();
        if (!player) return;
        // Points from the player to the card: player at (1, 1) and card at (2, 1) give (1, 0).
        // StrikePlayer wants the opposite direction, here (-1, 0).
        Vector2Int move = card.Position - player->Position;
        Action after = IfAlive(card, [&card, move, strikeBack] {
            card.VisualUpdate();
            if (!card.cardAnimator) {
                strikeBack(move);
                return;
            }
            // Guarded a second time because the card may be removed while the shiver is still
            // playing.
            card.cardAnimator->PlayShiver(IfAlive(card, [move, strikeBack] { strikeBack(move); }));
        });
        ParticleManager* particles = ParticleManager::Instance();
        if (!particles) {
            // Without the effect manager the blow lands at once.
            card.DecreaseValue(player->GetMaximumDamage(), true);
            after();
            return;
        }
        particles->AttackAnimation(player->WeaponParticlePosition,
                                   card.ImageCharactor ? &card.ImageCharactor->Owner() : &card.Owner(),
                                   card.Position, after);
    };
}

void StrikePlayer(Card& card, Vector2Int towardsPlayer, int blow) {
    // blow is fixed when the lunge starts, but the player is looked up again at the hit, as it may
    // be gone by then.
    card.Stab(towardsPlayer, [blow] {
        PlayerCard* player = Player();
        if (!player) return;
        player->DecreaseValue(blow, true);
        Sfx("MonsterBodyAttack");
        if (GameManager* gm = Board()) gm->Shake(1);
    });
}

Action Shrink(Card& card, Action atShrink) {
    Card* self = &card;
    return [self, atShrink] {
        // The guard is built when the action runs, not when Shrink is called, so the card must
        // still exist at that moment.
        Action guarded = IfAlive(*self, atShrink);
        if (self->cardAnimator)
            self->cardAnimator->PlayScaleSmall(guarded);
        else
            guarded();
    };
}

void MoveInto(Card& card, Vector2Int playerCell) {
    if (GameManager* gm = Board()) gm->PlyaerCardMove(playerCell, card.Position);
}

void TutorialStep(int n) {
    if (auto& step = ScreenHooks::Get(World::Current()).tutorialNextStep) step(n);
}

bool TutorialCleared() {
    return SaveDataManager::Data().IsClearTutorial;
}

int RoundAway(float x) {
    return Num::RoundToInt(x);
}
int CeilInt(float x) {
    return Num::CeilToInt(x);
}

}  // namespace gv::kit
