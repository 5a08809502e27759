/*
 * Gives the test cards their moves and the journal they write to. Interact only builds an action,
 * which does its work when the caller runs it, while Behave acts at once and writes a journal
 * line. The journal is a service of the current World, so a World must be current whenever a card
 * acts.
 */
#include "board/TestCards.h"

#include "board/GameManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "generation/CardGenerator.h"
#include "presentation/CardAnimator.h"

namespace gv::test {

GV_REGISTER_COMPONENT(TestItem);
GV_REGISTER_COMPONENT(TestMonster);
GV_REGISTER_COMPONENT(TestBoss);
GV_REGISTER_COMPONENT(TestCountdown);
GV_REGISTER_COMPONENT(TestSpawner);
GV_REGISTER_COMPONENT(TestGold);
GV_REGISTER_COMPONENT(TestMagicBox);
GV_REGISTER_COMPONENT(TestWeapon);
GV_REGISTER_COMPONENT(TestGoodBox);

TurnJournal& TurnJournal::Get() {
    return World::Current().Service<TurnJournal>();
}

// A card "M" at (0, 1) on frame 42 writes "M01:42". Tests compare the first three characters,
// which needs a one-letter name and single-digit coordinates.
void TurnJournal::Note(const Card& card) {
    Get().lines.push_back(card.CardName + std::to_string(card.Position.x) +
                          std::to_string(card.Position.y) + ":" +
                          std::to_string(World::Current().GetTime().frameCount));
}

namespace {

// The action holds the card by reference, so the card must outlive it. The player's cell is fixed
// when the action is made, but the card's own cell is read when it runs.
Action TakenByPlayer(Card& card, Vector2Int playerPos) {
    return [&card, playerPos] {
        if (GameManager* gm = GameManager::Instance()) gm->PlyaerCardMove(playerPos, card.Position);
    };
}

Action HitByPlayer(Card& card) {
    return [&card] { card.DecreaseValue(1, true); };
}

}  // namespace

Action TestItem::Interact(Vector2Int position) {
    return TakenByPlayer(*this, position);
}
Action TestGold::Interact(Vector2Int position) {
    return TakenByPlayer(*this, position);
}
Action TestMagicBox::Interact(Vector2Int position) {
    return TakenByPlayer(*this, position);
}
Action TestWeapon::Interact(Vector2Int position) {
    return TakenByPlayer(*this, position);
}
Action TestGoodBox::Interact(Vector2Int position) {
    return TakenByPlayer(*this, position);
}
Action TestMonster::Interact(Vector2Int) {
    return HitByPlayer(*this);
}
Action TestBoss::Interact(Vector2Int) {
    return HitByPlayer(*this);
}
Action TestSpawner::Interact(Vector2Int position) {
    return TakenByPlayer(*this, position);
}

// Poison ticks here and not in TestCountdown::Behave; CountdownStatusEffectsDoNotTickButMonstersDo
// relies on that difference.
void TestMonster::Behave() {
    PosionTick();
    TurnJournal::Note(*this);
}

void TestCountdown::Behave() {
    TurnJournal::Note(*this);
    if (cardAnimator) cardAnimator->PlayShiver();
}

void TestSpawner::Load(const Fields& f) {
    Card::Load(f);
    f.Read("SpawnType", SpawnType);
    f.Read("SpawnAt", SpawnAt);
}

// The note comes first, so the spawner is journaled even when it has nothing to make. The old card
// is destroyed before its cell is given to the generator.
void TestSpawner::Behave() {
    TurnJournal::Note(*this);
    GameManager* gm = GameManager::Instance();
    if (!gm || SpawnType.empty()) return;
    gm->DestroyCard(SpawnAt);
    CardGenerator::Instance()->GenerateCardType(SpawnAt, SpawnType, 0);
}

}  // namespace gv::test
