/*
 * Checks how timed effects on a card are scheduled, released and drawn. A track holds four slots,
 * one per coming tick; ActivateTempValue releases slot 0 and moves the rest forward, and the
 * card's value or attack changes by what was released. Granting an effect fills slots and redraws
 * the icons and the two labels, whose fades need frames to play out. The schedule tests therefore
 * tick by hand, while the icon and label tests step frames.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/RulesHooks.h"
#include "cards/CardStatusManager.h"
#include "cards/CardStatusUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/CardStatusIcon.h"

namespace gv {
namespace {

using test::BoardFixture;
using Slots = std::array<int, 4>;

// Members initialise in declaration order: the fixture must exist before monster is looked up, and
// monster before status is bound to its manager. The monster starts with a value of 3.
struct StatusBoard {
    BoardFixture f{{". . B", ". M .", "P . ."}};
    Card* monster = f.At(1, 1);
    CardStatusManager& status = *monster->cardStatusManager;
    // Values after each of n ticks.
    std::vector<int> Tick(int n) {
        std::vector<int> values;
        for (int i = 0; i < n; ++i) {
            monster->ActivateTempValue();
            values.push_back(monster->Value());
        }
        return values;
    }
};

// Ticking a track of zeros must leave both the slots and the released amount at zero.
TEST(StatusSchedule, AnEmptyTrackNeitherShiftsNorReleases) {
    StatusBoard b;
    b.status.IncreaseHealth->TickValue = {0, 0, 0, 0};
    b.status.IncreaseHealth->BehaveTick();
    EXPECT_EQ(b.status.TempIncreaseHealth(), 0);
    EXPECT_EQ(b.status.IncreaseHealth->TickValue, (Slots{0, 0, 0, 0}));
}

TEST(StatusSchedule, PoisonGrantsAddUpAndLandOnTheThreeFollowingTicks) {
    StatusBoard b;
    b.monster->SetValue(30);
    b.status.SetPoision(3);
    b.status.SetPoision(5);
    // Poison fills slots 1 to 3 and grants add up, 3 + 5 = 8 in each. The first tick releases the
    // empty slot 0 and leaves 30, the next three take 8 each (22, 14, 6), and the fifth finds
    // nothing left.
    EXPECT_EQ(b.Tick(5), (std::vector<int>{30, 22, 14, 6, 6}));
}

TEST(StatusSchedule, HealingStopsAtTheOriginValue) {
    StatusBoard b;
    b.monster->OriginValue = 10;
    b.monster->SetValue(8);
    b.status.SetIncreaseHealth0(5);
    // 8 + 5 would be 13, but healing is capped at OriginValue, so the result is 10.
    EXPECT_EQ(b.Tick(1), (std::vector<int>{10}));
    b.monster->SetValue(14);
    b.status.SetIncreaseHealth0(1);
    EXPECT_EQ(b.Tick(1), (std::vector<int>{10})) << "above the ceiling drops to it";
}

TEST(StatusSchedule, AttackIncreaseIsSteadyOrGrowsWithThePermanentFlag) {
    for (bool permanent : {false, true}) {
        StatusBoard b;
        b.status.IncreaseAttack->IsPermnTick = permanent;
        std::vector<int> bonus;
        for (int turn = 0; turn < 3; ++turn) {
            // Granted anew before each tick. Without the flag, the released amount replaces the
            // last one and the bonus stays 2; with it, releases pile up to 2, 4, 6.
            b.status.IncreaseAttack->SetTickValue0(2);
            b.monster->ActivateTempValue();
            bonus.push_back(b.status.PermnIncreaseAttack() + b.status.TempIncreaseAttack());
        }
        EXPECT_EQ(bonus, permanent ? (std::vector<int>{2, 4, 6}) : (std::vector<int>{2, 2, 2}));
    }
}

TEST(StatusSchedule, ClearingBadStatusKeepsTheMalusAlreadyReleased) {
    StatusBoard b;
    b.status.SetDecreaseAttack(2);
    b.monster->ActivateTempValue();
    b.status.SetDecreaseAttack(2);
    b.status.SetPoision(4);
    // Clearing empties what is still scheduled, including the second malus and the poison, but
    // leaves the 2 already released. That goes at the next tick, which has nothing to put in its
    // place.
    b.status.ClearBadStatus();
    EXPECT_EQ(b.status.TempDecreaseAttack(), 2);
    EXPECT_EQ(b.status.Poision->TickValue, (Slots{0, 0, 0, 0}));
    b.monster->ActivateTempValue();
    EXPECT_EQ(b.status.TempDecreaseAttack(), 0);
}

// Both protections refuse a grant when it is made, so no slot is filled. Immunity leaves no trace,
// while the shield is marked to be used up by the grant it stops.
TEST(StatusSchedule, ImmunityAndTheShieldStopGrants) {
    StatusBoard b;
    b.monster->IsFireImmune = true;
    b.status.SetInFire(4);
    EXPECT_EQ(b.status.InFire->TickValue, (Slots{0, 0, 0, 0}));
    b.f.w.Frames(2);
    EXPECT_TRUE(b.status.TransformRight->Children().empty()) << "no fire icon";
    EXPECT_EQ(b.Tick(2), (std::vector<int>{3, 3}));

    b.monster->IsEnableDivineShield = true;
    b.status.SetPoision(2);
    EXPECT_EQ(b.status.Poision->TickValue, (Slots{0, 0, 0, 0}));
    EXPECT_TRUE(b.monster->IsDisableDivinShield) << "the shield takes it instead";
}

TEST(StatusTick, ReleasesInTrackOrderThenHealsBeforePoisonAndFire) {
    StatusBoard b;
    std::vector<std::string> sounds;
    RulesHooks::Get().sound = [&](const std::string& s) { sounds.push_back(s); };
    b.monster->OriginValue = 20;
    b.monster->SetValue(10);
    b.status.IncreaseHealth->SetTickValue0(4);
    b.status.Poision->SetTickValue0(3);
    b.status.InFire->SetTickValue0(2);
    // 10 + 4 - 3 - 2 = 9, below the ceiling of 20, so the cap plays no part. The sum would be the
    // same in another order, so the sounds are what prove healing comes before poison and fire.
    EXPECT_EQ(b.Tick(1), (std::vector<int>{9}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"HealTick", "PoisonTick", "FireTick"}));
}

// Counts only icons not switched off, because replaced icons stay children of the side until their
// fade-out ends.
int LiveIcons(GameObject* side) {
    int n = 0;
    for (GameObject* child : side->Children())
        if (auto* icon = child->GetComponent<CardStatusIcon>(); icon && !icon->IsOff()) ++n;
    return n;
}

TEST(StatusIcons, OneRowPerSlotSharedRightToLeft) {
    StatusBoard b;
    // Every grant rebuilds the rows, so icons from earlier rebuilds may still be fading out; the
    // loops below skip them by IsOff.
    b.status.SetIncreaseHealth012(1);
    b.status.SetPoision(2);
    b.status.SetIncreaseAttack3(1);
    b.status.SetDecreaseAttack(1);
    std::vector<Vector3> right, left;
    for (GameObject* c : b.status.TransformRight->Children())
        if (!c->GetComponent<CardStatusIcon>()->IsOff())
            right.push_back(c->GetTransform().localPosition);
    for (GameObject* c : b.status.TransformLeft->Children())
        if (!c->GetComponent<CardStatusIcon>()->IsOff())
            left.push_back(c->GetTransform().localPosition);
    // Health in slots 0-2 at x 0; poison in slots 1-3 beside it, or at x 0 where alone. The
    // spacing is the card face's (template) one.
    float x = b.status.ShowXInterval, y = b.status.ShowYInterval;
    EXPECT_EQ(right, (std::vector<Vector3>{
                         {0, 0, 0}, {0, y, 0}, {-x, y, 0}, {0, 2 * y, 0}, {-x, 2 * y, 0}, {0, 3 * y, 0}}));
    // On the left, the attack malus sits in slot 0 and the bonus in slot 3, so the second icon is
    // three rows along and the rows between stay empty.
    EXPECT_EQ(left, (std::vector<Vector3>{{0, 0, 0}, {0, 3 * y, 0}}));
}

TEST(StatusIcons, ARebuildFadesTheOldIconsOutAndRemovesThem) {
    StatusBoard b;
    b.status.SetPoision(2);
    b.f.w.Frames(10);
    Image* early = b.status.TransformRight->Children()[0]->GetComponent<Image>();
    float faded = early->color.a;
    EXPECT_GT(faded, 0.1f) << "fading in";
    b.status.SetIncreaseHealth0(1);
    b.f.w.Frames(1);
    // The fade-out has to start from the current alpha; starting from full would make the icon
    // flash brighter first.
    EXPECT_LT(early->color.a, faded) << "switched off mid fade-in, it fades out from there";
    b.status.SetIncreaseHealth0(1);
    b.f.w.Frames(70);
    // One health icon plus poison in three slots makes four. The child count must match, which
    // shows the icons of both earlier rebuilds are really gone.
    EXPECT_EQ(LiveIcons(b.status.TransformRight), 4);
    EXPECT_EQ(b.status.TransformRight->Children().size(), 4u) << "only the last rebuild's icons";
}

TEST(StatusLabels, ShowTheNextTurnsChangesAndFadeOutAtZero) {
    StatusBoard b;
    b.status.SetIncreaseHealth0(3);
    b.status.Poision->SetTickValue0(5);
    b.status.SetIncreaseAttack012(2);
    b.f.w.Frames(60);
    Text* health = b.status.TextHealthStatusValue;
    Text* weapon = b.status.TextWeaponStatusValue;
    // The label shows the net of the next tick: 3 healing minus 5 poison is -2.
    EXPECT_EQ(health->text, "-2");
    EXPECT_EQ(weapon->text, "2");
    EXPECT_TRUE(health->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(health->color.a, 1.0f);
    b.status.ClearBadStatus();
    b.status.IncreaseHealth->ResetTick();
    b.f.w.Frames(60);
    EXPECT_FALSE(health->Owner().ActiveSelf());
    EXPECT_TRUE(weapon->Owner().ActiveSelf()) << "the labels fade independently";
}

TEST(StatusLabels, RepeatedRedrawsNeverLeaveTwoFadesPullingOneLabel) {
    StatusBoard b;
    Text* health = b.status.TextHealthStatusValue;
    b.status.SetIncreaseHealth0(1);
    b.status.IncreaseHealth->ResetTick();
    b.f.w.Frames(60);
    // The baseline is taken after one complete fade-in and fade-out, so sequences that normally
    // stay alive are already counted.
    size_t sequencesBefore = b.f.world().Sequences().LiveCount();
    // Each redraw during the fade-in asks for it again.
    for (int i = 0; i < 5; ++i) {
        // One frame apart, these requests arrive while the label is still fading in. If each
        // started its own fade, a leftover one could pull the alpha back up after the fade-out
        // below.
        b.status.SetIncreaseHealth0(1);
        b.f.w.Frames(1);
    }
    b.status.IncreaseHealth->ResetTick();
    b.f.w.Frames(120);
    EXPECT_FALSE(health->Owner().ActiveSelf()) << "faded out for good";
    EXPECT_FLOAT_EQ(health->color.a, 0.0f);
    EXPECT_LE(b.f.world().Sequences().LiveCount(), sequencesBefore);
}

}  // namespace
}  // namespace gv
