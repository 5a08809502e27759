/*
 * Steps a 3 by 3 card board through attacks and effects and checks what they do to the cards and
 * when. Some tests start a player move and wait for the whole attack sequence to end; others apply
 * one element straight to a pair of cells, the attacker's and the target's. The element calls are
 * not handed the board, yet their results show on its cards, so the fixture has to be built first.
 * Cells are (x, y) with y counted from the bottom row, and waits are counted in frames, 60 to the
 * second.
 */
#include <gtest/gtest.h>

#include "board/CardAnimationManager.h"
#include "cards/CardBoard.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "cards/MonsterCard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "presentation/CardExplosionAnimationEventHandler.h"
#include "presentation/CardParticleManager.h"
#include "presentation/ParticleAutoDestroy.h"
#include "presentation/ParticleManager.h"
#include "presentation/UserDidSomethingStupid.h"
#include "presentation/specialEffect.h"
#include "progression/WeaponManager.h"

namespace gv {
namespace {

using test::CardBoard;

// Gives the monster a value high enough to survive the blows, so that damage can be read as the
// drop from 500. The cell must hold a MonsterCard.
MonsterCard* Tough(CardBoard& f, int x, int y) {
    auto* monster = f.As<MonsterCard>(x, y);
    monster->SetValue(500);
    monster->weaponValue = 0;
    return monster;
}

TEST(AttackSequence, WithoutSpecialsItIsLungeBlowRecoilAndAPause) {
    CardBoard f({". . .", "MonsterCard . .", "P . ."});
    Tough(f, 0, 1);
    f.gm->PlayerMove({0, 1});
    int frames = 0;
    ASSERT_TRUE(f.w.StepUntil([&] {
        // Counts each time the condition is tried. The lunge, blow and recoil make 4 + 1 + 41 = 46
        // frames and the 0.2 s pause another 12, so 58 lies within the 3 allowed around 59.
        ++frames;
        return !f.particles->PlayWeaponAnimation;
    }));
    // 4 lunge frames, the blow, 41 recoil frames, then 0.2 s.
    EXPECT_NEAR(frames, 47 + 12, 3);
    EXPECT_EQ(f.particles->projectilesFired, 0);
}

TEST(AttackSequence, ProjectilesFlyInSetOrderEachHoldingTheGateAndApplyTheirElements) {
    test::CardBoardOptions options;
    options.specials = {"Staff of embers", "Staff of frost", "Staff of venom"};
    CardBoard f({". . .", "MonsterCard . .", "P . ."}, options);
    MonsterCard* monster = Tough(f, 0, 1);
    // The middle one has no projectile: it only adds a pause.
    Weapon* frost = f.weapons->FindWeapon("Staff of frost");
    // The weapon keeps its place in the set but fires nothing, so three staffs give two
    // projectiles and the monster must not end up frozen.
    frost->IsWeaponHasAttackEffect = false;
    f.gm->PlayerMove({0, 1});
    bool gateHeldInFlight = false;
    ASSERT_TRUE(f.w.StepUntil([&] {
        // One projectile fired with no fire on the monster yet means it is still in the air. The
        // flag stays true once the gate has been seen busy in that stretch.
        if (f.particles->projectilesFired == 1 && !monster->cardStatusManager->InFire->TickValue[1])
            gateHeldInFlight = gateHeldInFlight || f.gate->IsPlayingAnimation();
        return !f.particles->PlayWeaponAnimation;
    }));
    EXPECT_TRUE(gateHeldInFlight);
    EXPECT_EQ(f.particles->projectilesFired, 2);
    EXPECT_GT(monster->cardStatusManager->InFire->TickValue[1], 0) << "fire landed";
    EXPECT_FALSE(monster->IsInFrozen) << "the frost staff fired nothing";
    CardStatusUI* poison = monster->cardStatusManager->Poision;
    EXPECT_GT(poison->TickValue[1], 0) << "venom landed";
    // The end of the weapon animation is not the end of the test: the board must still come to
    // rest, with nothing left holding it.
    ASSERT_TRUE(f.Settle());
}

TEST(Elements, WaterHitsOnlyTheSideCellsThatExist) {
    CardBoard f({". . .", "MonsterCard MonsterCard .", "P . ."});
    MonsterCard* target = Tough(f, 0, 1);
    MonsterCard* side = Tough(f, 1, 1);
    Weapon water;
    water.SpecialEffect = EffectKind::water;
    water.WeaponInitial = 3;
    water.WeaponIndexCap = 0;
    // Attacking up from (0, 0): the side cells are (-1, 1), off the board, and (1, 1).
    specialEffect::For(EffectKind::water).SpecialEffect({0, 0}, {0, 1}, water);
    // Target and neighbour each lose the weapon's full 3, so 500 becomes 497. The missing cell on
    // the left is passed over without stopping the hit on the right.
    EXPECT_EQ(target->Value(), 497);
    EXPECT_EQ(side->Value(), 497);
}

TEST(Elements, WindPushesOnlyWithACardBehindAndSwapsLater) {
    CardBoard f({"MonsterCard . .", "MonsterCard . .", "P . ."});
    MonsterCard* target = Tough(f, 0, 1);
    MonsterCard* behind = Tough(f, 0, 2);
    Weapon wind;
    wind.SpecialEffect = EffectKind::wind;
    wind.WeaponInitial = 2;
    wind.WeaponIndexCap = 0;
    specialEffect::For(EffectKind::wind).SpecialEffect({0, 0}, {0, 1}, wind);
    // The card behind takes the 2 at once, while the swap of places comes later.
    EXPECT_EQ(behind->Value(), 498);
    EXPECT_EQ(target->Value(), 500) << "the target itself takes nothing from wind";
    // The swap is due after 1.5 s, or 90 frames, so 80 frames must show no change and 100 must
    // show it.
    f.w.Frames(80);
    EXPECT_EQ(target->Position, (Vector2Int{0, 1}));
    f.w.Frames(20);
    EXPECT_EQ(target->Position, (Vector2Int{0, 2})) << "pushed back after 1.5 s";
    EXPECT_EQ(behind->Position, (Vector2Int{0, 1}));

    // Against the top edge nothing happens at all.
    specialEffect::For(EffectKind::wind).SpecialEffect({0, 1}, {0, 2}, wind);
    // The target now stands in the top row, with no cell behind it. The wait is longer than the 90
    // frames of the delay, so a late swap would be caught.
    f.w.Frames(100);
    EXPECT_EQ(target->Position, (Vector2Int{0, 2}));
    EXPECT_EQ(target->Value(), 500);
}

TEST(Elements, ElectricHitsTheTargetEvenWithNothingBehind) {
    CardBoard f({"MonsterCard . .", ". . .", "P . ."});
    MonsterCard* target = Tough(f, 0, 2);
    Weapon spark;
    spark.SpecialEffect = EffectKind::electric;
    spark.WeaponInitial = 4;
    spark.WeaponIndexCap = 0;
    // The target is in the top row, so the cell behind it would be (0, 3), off the board. The blow
    // itself must still land: 500 - 4 = 496.
    specialEffect::For(EffectKind::electric).SpecialEffect({0, 1}, {0, 2}, spark);
    EXPECT_EQ(target->Value(), 496);
}

TEST(Elements, PoisonOnlyTakesOnMonstersWhoseScheduleTicks) {
    CardBoard f({". . .", "MonsterCountDwon MonsterCard .", "P . ."});
    Weapon venom;
    venom.SpecialEffect = EffectKind::Poision;
    venom.WeaponInitial = 2;
    venom.WeaponIndexCap = 0;
    specialEffect::For(EffectKind::Poision).SpecialEffect({0, 0}, {0, 1}, venom);
    specialEffect::For(EffectKind::Poision).SpecialEffect({1, 0}, {1, 1}, venom);
    EXPECT_EQ(f.At(0, 1)->cardStatusManager->Poision->TickValue[1], 0) << "a countdown monster";
    // The ordinary monster takes the weapon's value of 2 as its poison ticks, which shows that the
    // same weapon works and that the countdown monster was what refused it.
    EXPECT_EQ(f.At(1, 1)->cardStatusManager->Poision->TickValue[1], 2);
}

TEST(WrongMoveMarker, FollowsThePlayerAndPlaysWhenThePlayerTapsItself) {
    CardBoard f({". . .", ". . .", "P . ."});
    auto* marker = f.world()
                       .GetResources()
                       .Instantiate("Prefabs/Effects/UserDidSomethingStupid")
                       ->GetComponent<UserDidSomethingStupid>();
    // A real move is made first, so the marker has to follow the player to a new cell and cannot
    // pass by standing at the starting one.
    ASSERT_TRUE(f.Move({1, 0}));
    f.w.Frames(1);
    Vector3 cell = ParticleManager::CellPoint({1, 0});
    EXPECT_NEAR(marker->Owner().WorldPosition().x, cell.x, 0.01f);
    f.Player()->OnClick();
    EXPECT_EQ(marker->timesPlayed, 1);
    // The count of 2 is where the one move left it, so the tap must not have used up a turn.
    EXPECT_EQ(f.gm->turnCount, 2) << "tapping itself is no move";
}

TEST(CardEffects, EnablingTheShieldWhileItFadesOutCancelsTheFade) {
    CardBoard f({". . .", ". . .", "P . ."});
    auto* effects = f.Player()->GetComponent<CardParticleManager>();
    effects->EnableDivineShield();
    // 40 frames give the shield time to fade in and settle near 0.7.
    f.w.Frames(40);
    EXPECT_NEAR(effects->shieldAlpha, 0.7f, 0.03f);
    effects->DisableDivineShield();
    // Five frames leave the fade-out under way, so the next call has to cancel it.
    f.w.Frames(5);
    effects->EnableDivineShield();
    // A full second passes, so a fade-out still running in the background would have had time to
    // hide the shield again.
    f.w.Frames(60);
    EXPECT_TRUE(effects->shieldShown);
    EXPECT_NEAR(effects->shieldAlpha, 0.7f, 0.03f);
}

TEST(ParticleAutoDestroy, AFinishedEffectIsHiddenOrRemovedAtTheNextHalfSecondCheck) {
    CardBoard f({". . .", ". . .", "P . ."});
    for (bool onlyDeactivate : {true, false}) {
        GameObject& effect = f.world().CreateObject("Effect");
        auto& watcher = effect.AddComponent<ParticleAutoDestroy>();
        watcher.OnlyDeactivate = onlyDeactivate;
        // The id is kept because the object may be removed, after which the reference must not be
        // used.
        uint64_t id = effect.Id();
        // 40 frames cover at least one half-second check, so the effect is seen to survive a check
        // while it is alive.
        f.w.Frames(40);
        EXPECT_TRUE(effect.ActiveSelf()) << "still playing";
        watcher.Alive = false;
        // Checks come 30 frames apart, so 32 frames include one wherever in the interval Alive was
        // cleared.
        f.w.Frames(32);
        GameObject* left = f.world().FindById(id);
        if (onlyDeactivate) {
            ASSERT_NE(left, nullptr);
            EXPECT_FALSE(left->ActiveSelf());
        } else {
            // Either outcome counts as removed: the object is gone from the world, or it is marked
            // as destroyed.
            EXPECT_TRUE(left == nullptr || left->IsDestroyed());
        }
    }
}

TEST(ExplosionTracker, ChecksTheListOnceEveryListedCardHasEnded) {
    CardBoard f({". . .", "MonsterCard MonsterCard .", "P . ."});
    auto& tracker = f.At(0, 1)->Owner().AddComponent<CardExplosionAnimationEventHandler>();
    tracker.AddCard(f.At(0, 1));
    tracker.AddCard(f.At(0, 1));
    // This card was not passed to AddCard, yet the list then holds two, so reserving an end also
    // lists the card.
    tracker.ReserveEndAnimation(f.At(1, 1), 0.3f);
    tracker.ReserveEndAnimation(f.At(0, 1), 0.1f);
    EXPECT_EQ(tracker.CardList.size(), 2u) << "a card is listed once";
    // After 10 frames the 0.1 s card has ended but the 0.3 s one, due at about frame 18, has not.
    // At 25 frames both have, and the completion is counted once, not once for each card.
    f.w.Frames(10);
    EXPECT_EQ(tracker.completions, 0);
    f.w.Frames(15);
    EXPECT_EQ(tracker.completions, 1);
}

}  // namespace
}  // namespace gv
