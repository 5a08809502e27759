// GameManager: the move gate, the turn sequence and the end-of-stage decision.

#include <set>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/StageJournalRecorder.h"
#include "board/RulesHooks.h"
#include "cards/BossCard.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "generation/BalanceManager.h"
#include "generation/StageClusterDefinition.h"

namespace gv {

namespace {
// The only moves PlayerMove accepts: one cell along one axis, so a zero, diagonal or longer move
// is refused.
constexpr Vector2Int kDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
}

// Without an animation manager the gate counts as open, so turns can run with no animations at
// all.
bool GameManager::GateClosed() const {
    CardAnimationManager* gate = CardAnimationManager::Instance();
    return gate && gate->IsPlayingAnimation();
}

bool GameManager::AnyMonsterDying() const {
    for (int x = 0; x < Cards.Width(); ++x)
        for (int y = 0; y < Cards.Height(); ++y)
            if (auto* monster = dynamic_cast<MonsterCard*>(Cards.Get(x, y));
                monster && monster->IsDying())
                return true;
    return false;
}

// Covers changes that outlast CardBehave: the running action, monsters still dying and cards about
// to move. A hook that is not set counts as nothing pending.
bool GameManager::BoardStillSettling() const {
    auto& aboutToMove = RulesHooks::Get().cardsAboutToMove;
    return IsRunning(action) || AnyMonsterDying() || (aboutToMove && aboutToMove());
}

bool GameManager::WeaponAnimationPlaying() const {
    auto& hook = RulesHooks::Get().weaponAnimationPlaying;
    return hook && hook();
}

// Gives (0, 0) when there is no player, which is also a real cell, so callers that care must check
// playerCard themselves.
Vector2Int GameManager::PlayerPosition() const {
    return playerCard ? playerCard->Position : Vector2Int{};
}

bool GameManager::CheckMoveIsInArray(Vector2Int current, Vector2Int move) const {
    Vector2Int p = current + move;
    return p.x >= 0 && p.y >= 0 && p.x < Cards.Width() && p.y < Cards.Height();
}

// A refused move returns before anything is changed or recorded, so it costs no turn.
// CardBehaveDone blocks input while the passes run, and IsCheckGameEnd keeps it blocked until
// CheckGameEnd has decided the outcome.
void GameManager::PlayerMove(Vector2Int move) {
    if (!IsGameStart) return;
    if (GateClosed()) return;
    if (!CardBehaveDone) return;
    if (BoardStillSettling()) return;
    if (IsCheckGameEnd) return;
    if (IsLossPending) return;
    if (!playerCard) return;
    Vector2Int target = playerCard->Position + move;
    bool unit = false;
    for (Vector2Int d : kDirections)
        if (move == d) unit = true;
    if (!unit) return;
    if (!CheckMoveIsInArray(playerCard->Position, move)) return;
    // Every cell is filled while input is open; a move onto an empty cell has nothing to
    // interact with, so it is not a turn.
    if (!getCard(target)) return;
    CheckTurnCountDanger();
    // Recorded after all the checks, so the journal holds accepted moves only, and before Interact
    // changes the board.
    StageJournalRecorder::Input({{"move", {move.x, move.y}}});
    Interact(target);
    StartSequence(CardBehave());
}

// The card answers with the action to run for a player standing at the given position; an empty
// action means nothing happens, though PlayerMove still plays out the turn.
void GameManager::Interact(Vector2Int position) {
    Card* card = getCard(position);
    if (!card || !playerCard) return;
    if (Action act = card->Interact(playerCard->Position)) act();
}

void GameManager::RunPass(int sort) {
    // The board is read live, so a card made into a later cell during the pass acts too; a card
    // that moved to a later cell during the pass does not act twice.
    std::set<uint64_t> acted;
    for (int x = 0; x < Cards.Width(); ++x) {
        for (int y = 0; y < Cards.Height(); ++y) {
            Card* card = Cards.Get(x, y);
            if (!card || card->Owner().IsDestroyed() || card->BehaveSort != sort) continue;
            // A card that acts at (0, 1) and moves to (2, 1) is met again later in the scan; its
            // id is already in the set, so it is skipped.
            if (!acted.insert(card->Owner().Id()).second) continue;
            card->Behave();
        }
    }
}

void GameManager::StatusPass() {
    for (int x = 0; x < Cards.Width(); ++x) {
        for (int y = 0; y < Cards.Height(); ++y) {
            Card* card = Cards.Get(x, y);
            if (!card || card->Owner().IsDestroyed()) continue;
            if (dynamic_cast<MonsterCard*>(card) || dynamic_cast<PlayerCard*>(card))
                card->ActivateTempValue();
            // ActivateTempValue may have removed or replaced the card, so the cell is read again
            // and the status check runs only if the same card still stands there. The comparison
            // comes first, before the card is used again.
            if (Cards.Get(x, y) == card && !card->Owner().IsDestroyed()) card->CheckStatus();
        }
    }
}

// Plays one turn after the player's interaction. Cards with sort 2 act first and their animations
// are waited for; sorts 1, 0 and -1 then follow without a pause, and the status pass sees the
// board they leave.
Sequence GameManager::CardBehave() {
    CardBehaveDone = false;
    IsCheckGameEnd = true;
    if (auto* gate = CardAnimationManager::Instance()) gate->SetDealy(0.1f);
    SetTurnCount();
    // Cards must not act while the player's own move is still animating or a magic choice is open.
    auto busy = While([this] { return GateClosed() || WeaponAnimationPlaying() || PickingMagic; });
    co_await busy;
    RunPass(2);
    auto gateClosed = While([this] { return GateClosed(); });
    co_await gateClosed;
    RunPass(1);
    RunPass(0);
    RunPass(-1);
    StatusPass();
    if (auto& hook = RulesHooks::Get().turnCompleted) hook();
    if (auto* gate = CardAnimationManager::Instance()) gate->SetDealy(0.1f);
    // CheckGameEnd waits for the gate by itself, so CardBehaveDone can turn true before the
    // outcome is known; IsCheckGameEnd still holds input back until then.
    StartSequence(CheckGameEnd());
    CheckBingo();
    CardBehaveDone = true;
}

Sequence GameManager::CheckGameEnd() {
    auto gateClosed = While([this] { return GateClosed(); });
    co_await gateClosed;
    bool bossAlive = false;
    for (int x = 0; x < Cards.Width(); ++x)
        for (int y = 0; y < Cards.Height(); ++y)
            if (auto* boss = dynamic_cast<BossCard*>(Cards.Get(x, y)); boss && boss->Value() > 0)
                bossAlive = true;
    // Reaching the turn limit counts the same as losing the player. The null test must stay ahead
    // of the value test.
    bool playerDown =
        IsOverMaxTurn() || !CheckHasPlayerCard() || !playerCard || playerCard->Value() <= 0;
    auto closeWeaponPopups = [] {
        if (auto& hook = RulesHooks::Get().offCanvasWeapon) hook();
    };
    // The boss test comes first: a turn in which the boss dies is won even if the player
    // falls or runs out of turns in it.
    if (IsInfinite()) {
        if (!bossAlive)
            SpawnBoss();
        else if (playerDown)
            CheckRevive();
    } else {
        if (!bossAlive) {
            closeWeaponPopups();
            GameWin();
        } else if (playerDown) {
            closeWeaponPopups();
            CheckRevive();
        }
    }
    IsCheckGameEnd = false;
}

bool GameManager::IsInfinite() const {
    BalanceManager* balance = BalanceManager::Instance();
    return balance && balance->StageCluster && balance->StageCluster->IsInfiniteStage;
}

// Null without a balance manager; the turn limit code reads that as no stage, with no warning and
// no end by turns.
const StageDefinition* GameManager::CurrentStage() const {
    BalanceManager* balance = BalanceManager::Instance();
    return balance ? balance->Stage : nullptr;
}

}  // namespace gv
