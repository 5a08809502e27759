// GameManager: the operations that change the board. They all keep the board invariant: a
// card's Position equals its cell.

#include <cmath>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "cards/BossCard.h"
#include "cards/GoldCard.h"
#include "cards/GoodBoxCard.h"
#include "cards/MagicBoxCard.h"
#include "cards/PlayerCard.h"
#include "cards/WeaponCard.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "generation/CardDefinition.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv {

namespace {

// Gathers the cards matching pred column by column: x runs outside, y inside, and empty cells are
// passed over. The order depends on the board alone, so an index drawn into the result picks the
// same card for the same board.
template <class Pred>
std::vector<Card*> Collect(const CardGrid& cards, Pred pred) {
    std::vector<Card*> found;
    for (int x = 0; x < cards.Width(); ++x)
        for (int y = 0; y < cards.Height(); ++y)
            if (Card* card = cards.Get(x, y); card && pred(*card)) found.push_back(card);
    return found;
}

// The dynamic_cast also accepts classes derived from Kind, so a specialised card still counts as
// its base kind.
template <class Kind>
bool Holds(const CardGrid& cards) {
    return !Collect(cards, [](Card& c) { return dynamic_cast<Kind*>(&c) != nullptr; }).empty();
}

// Moves the picture only; the caller must update Position and the grid itself. The old z is kept
// so that the card stays at its depth.
void MoveDisplayTo(Card& card, Vector2Int cell) {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return;
    Vector2 point = generator->getPosition(cell);
    float z = card.Owner().WorldPosition().z;
    card.Owner().SetWorldPosition({point.x, point.y, z});
}

}  // namespace

// Empties the cell before the object goes, so the grid holds no pointer to a destroyed card. An
// empty cell is left as it is.
void GameManager::DestroyCard(Vector2Int targetPos) {
    Card* card = Cards.Get(targetPos);
    if (!card) return;
    Cards.Set(targetPos, nullptr);
    // Other methods test playerCard before using it, so it must not outlive the card it points to.
    if (playerCard && static_cast<Card*>(playerCard) == card) playerCard = nullptr;
    GetWorld().Destroy(&card->Owner());
}

// Acts only on an occupied cell: one that is already empty gets no new card here and waits for
// RefillCard.
void GameManager::DestroyCardAndFill(Vector2Int targetPos, int AnimationType) {
    if (!Cards.Get(targetPos)) return;
    DestroyCard(targetPos);
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->FillEmptyPlaceRandomCard(targetPos, AnimationType);
}

void GameManager::RefillCard(int AnimationType) {
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->FillEmptyPlaceRandomCard(AnimationType);
}

// On a three by three board, a move from (1,1) to (2,1) gives d = (1,0). The player replaces the
// card at (2,1), CardFollow looks in direction (-1,0) and slides the card at (0,1) into (1,1), and
// the refill then finds (0,1) empty.
void GameManager::PlyaerCardMove(Vector2Int originPos, Vector2Int targetPos) {
    Card* mover = Cards.Get(originPos);
    Card* taken = Cards.Get(targetPos);
    if (!mover || !taken) return;
    // Read before CardMove, which destroys the taken card and changes the mover's Position.
    Vector2Int d = taken->Position - mover->Position;
    CardMove(originPos, targetPos);
    CardFollow(originPos, Vector2Int{0, 0} - d);
    RefillCard(2);
}

// Whatever stands in the target cell is destroyed. The two cells must differ, since the moving
// card would otherwise be the one destroyed.
void GameManager::CardMove(Vector2Int originPos, Vector2Int targetPos) {
    Card* card = Cards.Get(originPos);
    if (!card) return;
    MoveDisplayTo(*card, targetPos);
    card->Position = targetPos;
    // Has to come before the card is written into the target cell, because DestroyCard removes
    // whatever the grid holds there.
    DestroyCard(targetPos);
    Cards.Set(targetPos, card);
    Cards.Set(originPos, nullptr);
}

// The cell at originPos must already be empty. The gap travels away from it one cell per slide,
// and the last gap is left for the caller to refill.
void GameManager::CardFollow(Vector2Int originPos, Vector2Int followDirection) {
    if (!Cards.Contains(originPos + followDirection)) {
        // The vacated cell lies on the edge opposite the move: close up along the edge instead.
        Vector2Int turned{-followDirection.y, followDirection.x};
        // Leaving (0,0) for (1,0) gives the direction (-1,0), which is off the board. Its quarter
        // turn (0,-1) is off the board too, so it is reversed to (0,1) and the column above closes
        // down.
        if (!Cards.Contains(originPos + turned)) turned = Vector2Int{0, 0} - turned;
        followDirection = turned;
    }
    for (;;) {
        Vector2Int next = originPos + followDirection;
        Card* card = Cards.Get(next);
        // An empty cell or an unmovable card ends the slide, so the cards beyond it keep their
        // places as well.
        if (!card || !card->CardMovable) break;
        CardMove(next, originPos);
        originPos = next;
    }
}

// Destroys nothing, and either cell may be empty: the other card then simply moves over. Both
// pointers are read before the grid is written, otherwise the second write would store the wrong
// card.
void GameManager::SwapCard(Vector2Int targetPos, Vector2Int originPos) {
    RulesHooks::Sound("CardMix");
    Card* origin = Cards.Get(originPos);
    Card* target = Cards.Get(targetPos);
    if (origin) {
        MoveDisplayTo(*origin, targetPos);
        origin->Position = targetPos;
    }
    if (target) {
        MoveDisplayTo(*target, originPos);
        target->Position = originPos;
    }
    Cards.Set(targetPos, origin);
    Cards.Set(originPos, target);
}

void GameManager::ChangeCard(Vector2Int Position, const std::string& CardType) {
    // Position and CardType are captured by value because this runs after the scale-down, when the
    // caller's arguments are gone. It replaces the card that the cell holds at that moment.
    auto replace = [this, Position, CardType] {
        DestroyCard(Position);
        CardGenerator* generator = CardGenerator::Instance();
        Card* made = generator ? generator->GenerateCardType(Position, CardType, 1) : nullptr;
        if (!made || !made->cardAnimator) return;
        // The new card grows in first; its content and saved face are put in place only when the
        // growth has ended.
        made->cardAnimator->PlayScaleBig([made] {
            made->FillCard();
            made->cardAnimator->RestoreSavedFace();
        });
    };
    Card* card = Cards.Get(Position);
    // With no card or no animator there is no scale-down to wait for, so the replacement happens
    // at once.
    if (!card || !card->cardAnimator) {
        replace();
        return;
    }
    card->cardAnimator->PlayScaleSmall(replace);
}

// Returns the side neighbours, at most four. For (1,1), the card at (1,2) has distance 0 + 1 = 1
// and is taken; the diagonal (2,2) has 2 and the cell itself 0, so both are left out.
std::vector<Card*> GameManager::GetInclusiveCards(Vector2Int targetPos) const {
    return Collect(Cards, [targetPos](Card& c) {
        Vector2Int d = c.Position - targetPos;
        return std::abs(d.x) + std::abs(d.y) == 1;
    });
}

// Shares x with the target; the card in the target cell itself is left out.
std::vector<Card*> GameManager::GetSameColumnCards(Vector2Int targetPos) const {
    return Collect(Cards, [targetPos](Card& c) {
        return c.Position.x == targetPos.x && c.Position != targetPos;
    });
}

// Shares y with the target; the card in the target cell itself is left out.
std::vector<Card*> GameManager::GetSameRawCards(Vector2Int targetPos) const {
    return Collect(Cards, [targetPos](Card& c) {
        return c.Position.y == targetPos.y && c.Position != targetPos;
    });
}

Card* GameManager::getRandomCardExceptBossAndPlayer() {
    // One uniform draw among the eligible cards: the same odds as redrawing until one is hit,
    // and it ends on a board that holds none.
    std::vector<Card*> eligible = Collect(Cards, [](Card& c) {
        return !dynamic_cast<PlayerCard*>(&c) && !dynamic_cast<BossCard*>(&c);
    });
    // Returning before the draw also means that a board without eligible cards uses up no random
    // number.
    if (eligible.empty()) return nullptr;
    int i = GetWorld().RulesRandom().Range(0, static_cast<int>(eligible.size()));
    return eligible[static_cast<size_t>(i)];
}

bool GameManager::CheckHasPlayerCard() const {
    return Holds<PlayerCard>(Cards);
}
bool GameManager::CheckHasBossCard() const {
    return Holds<BossCard>(Cards);
}
// A weapon on the board counts as well as a magic box.
bool GameManager::CheckHasMagicCard() const {
    return Holds<MagicBoxCard>(Cards) || Holds<WeaponCard>(Cards);
}

// playerCard becomes null when no player card could be made. A player card in another cell is not
// removed here, so Revive takes the old one off the board first.
PlayerCard* GameManager::MakeCardPlayer(Vector2Int Position) {
    DestroyCard(Position);
    CardGenerator* generator = CardGenerator::Instance();
    Card* made = generator ? generator->GenerateCardType(Position, "PlayerCard", 1) : nullptr;
    playerCard = dynamic_cast<PlayerCard*>(made);
    return playerCard;
}

void GameManager::MakeCardMagicBox(Vector2Int Position) {
    DestroyCard(Position);
    if (CardGenerator* generator = CardGenerator::Instance())
        generator->GenerateCardType(Position, "MagicBoxCard", 1);
}

// The definition's CardName serves as the card type for the generator. Any card in the cell is
// destroyed first.
Card* GameManager::MakeCardBoss(Vector2Int Position, const CardDefinition& card) {
    DestroyCard(Position);
    CardGenerator* generator = CardGenerator::Instance();
    return generator ? generator->GenerateCardType(Position, card.CardName, 1) : nullptr;
}

void GameManager::MakeCardBossRaondomPosition(const CardDefinition& card) {
    int w = Cards.Width(), h = Cards.Height();
    std::vector<Vector2Int> corners;
    // On a three by three board the candidates are (2,2), (0,2), (2,0) and (0,0). With the player
    // at (0,0) three remain and the draw is over indices 0 to 2. An empty corner is eligible too.
    for (Vector2Int c :
         {Vector2Int{w - 1, h - 1}, Vector2Int{0, h - 1}, Vector2Int{w - 1, 0}, Vector2Int{0, 0}})
        if (!dynamic_cast<PlayerCard*>(Cards.Get(c))) corners.push_back(c);
    if (corners.empty()) return;
    int i = GetWorld().RulesRandom().Range(0, static_cast<int>(corners.size()));
    MakeCardBoss(corners[static_cast<size_t>(i)], card);
}

// Stricter than MakeCardBossRaondomPosition: a corner holding a GoodBoxCard is spared as well as
// the player's.
void GameManager::InfiniteMakeCardBossRaondomPosition(const CardDefinition& card) {
    int w = Cards.Width(), h = Cards.Height();
    std::vector<Vector2Int> corners;
    for (Vector2Int c :
         {Vector2Int{w - 1, h - 1}, Vector2Int{0, h - 1}, Vector2Int{w - 1, 0}, Vector2Int{0, 0}}) {
        Card* there = Cards.Get(c);
        if (!dynamic_cast<PlayerCard*>(there) && !dynamic_cast<GoodBoxCard*>(there))
            corners.push_back(c);
    }
    // With every corner taken by the player or a good box, the looser rule applies: only the
    // player is spared, and the boss is drawn anew.
    if (corners.empty()) {
        CardGenerator* generator = CardGenerator::Instance();
        if (generator) MakeCardBossRaondomPosition(generator->DiceBossCard());
        return;
    }
    int i = GetWorld().RulesRandom().Range(0, static_cast<int>(corners.size()));
    MakeCardBoss(corners[static_cast<size_t>(i)], card);
}

// Places the red marker over a cell without showing it; EnableImageBackgroundRed and
// DisableImageBackgroundRed control its visibility.
void GameManager::SetBossPositionToMove(Vector2Int pos) {
    CardGenerator* generator = CardGenerator::Instance();
    if (!ImageBackgroundRed || !generator) return;
    Vector2 point = generator->getPosition(pos);
    ImageBackgroundRed->SetWorldPosition({point.x, point.y, ImageBackgroundRed->WorldPosition().z});
}

void GameManager::EnableImageBackgroundRed() {
    if (ImageBackgroundRed) ImageBackgroundRed->SetActive(true);
}

void GameManager::DisableImageBackgroundRed() {
    if (ImageBackgroundRed) ImageBackgroundRed->SetActive(false);
}

void GameManager::ShootArrow(Vector2Int StartPos, Vector2Int EndPos) {
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return;
    GameObject* parent = generator->Target().Parent();
    GameObject* arrow = GetWorld().GetResources().Instantiate(PrefabArrow, parent);
    if (!arrow) return;
    Vector2 from = generator->getPosition(StartPos);
    Vector2 to = generator->getPosition(EndPos);
    Vector2 d = to - from;
    constexpr float kDegrees = 57.29578f;
    // The 90 degrees are taken off because the unrotated arrow points up. A shot along (0,1) gives
    // 90 - 90 = 0, and one along (1,0) gives 0 - 90 = -90.
    arrow->GetTransform().localEulerAngles = {0, 0, std::atan2(d.y, d.x) * kDegrees - 90.0f};
    StartSequence(EnumShootArrow(arrow, from, to));
}

Sequence GameManager::EnumShootArrow(GameObject* arrow, Vector2 from, Vector2 to) {
    // The arrow may be destroyed between two frames, so it is kept by id and looked up again each
    // time instead of through the pointer.
    uint64_t id = arrow->Id();
    float elapsed = 0;
    for (;;) {
        GameObject* live = GetWorld().FindById(id);
        if (!live) co_return;
        // Tested before the arrow is placed, so k stays at or below 1 and the arrow is not drawn
        // beyond its target.
        if (elapsed > ArrowArriveTime) {
            GetWorld().Destroy(live);
            co_return;
        }
        // With 0.4 seconds of flight, 0.1 elapsed gives k = 0.25. A flight time of zero still gets
        // here on the first pass, hence the guard against dividing by it.
        float k = ArrowArriveTime > 0 ? elapsed / ArrowArriveTime : 1;
        Vector2 p = from + (to - from) * k;
        live->SetWorldPosition({p.x, p.y, live->WorldPosition().z});
        co_await NextFrame();
        elapsed += GetWorld().GetTime().deltaTime;
    }
}

void GameManager::CheckBingo() {
    // A stopped sequence does not reach the release at its own end, so its bracket is closed here
    // first.
    ReleaseBingoBracket();
    StopSequence(action);
    action = StartSequence(EnumCheckBingo());
}

Sequence GameManager::EnumCheckBingo() {
    // A slain monster's drop lands when its spin ends: the line is checked with it in place.
    auto gateClosed = While([this] { return GateClosed() || AnyMonsterDying(); });
    co_await gateClosed;
    CardAnimationManager* gate = CardAnimationManager::Instance();
    if (gate) {
        gate->IncreaseStart();
        // Remembers that a start was counted, so that exactly one matching end is sent, whether
        // the check finishes or is replaced.
        bingoBracketOpen = true;
    }
    co_await Seconds(0.1f);
    auto isGold = [this](int x, int y) {
        return dynamic_cast<GoldCard*>(Cards.Get(x, y)) != nullptr;
    };
    RulesHooks& hooks = RulesHooks::Get();
    for (int y = 0; y < Cards.Height(); ++y) {
        // Starts false on a board without width, so that a row of no cells does not count as full.
        bool full = Cards.Width() > 0;
        for (int x = 0; x < Cards.Width(); ++x) full = full && isGold(x, y);
        if (!full) continue;
        if (hooks.bingoHorizontal) hooks.bingoHorizontal(y);
        for (int x = 0; x < Cards.Width(); ++x) ChangeCard({x, y}, "JewelCard");
    }
    // Cards that are scaling down after a full row are still gold in the grid, so a column
    // crossing that row can count too.
    for (int x = 0; x < Cards.Width(); ++x) {
        bool full = Cards.Height() > 0;
        for (int y = 0; y < Cards.Height(); ++y) full = full && isGold(x, y);
        if (!full) continue;
        if (hooks.bingoVertical) hooks.bingoVertical(x);
        for (int y = 0; y < Cards.Height(); ++y) ChangeCard({x, y}, "JewelCard");
    }
    ReleaseBingoBracket();
}

void GameManager::ReleaseBingoBracket() {
    if (!bingoBracketOpen) return;
    // Cleared before the end is counted, so a second call finds nothing open and the gate's
    // counters stay paired.
    bingoBracketOpen = false;
    if (auto* gate = CardAnimationManager::Instance()) gate->IncreaseEnd();
}

}  // namespace gv
