/*
 * Covers what a single card does by itself: taking damage, being checked, ticking queued poison,
 * lunging and answering taps. Changing a value and removing a card are separate steps, since
 * DecreaseValue only lowers the number and CheckStatus takes the card off the board. Visual
 * results need frames to pass, so the tests step the world between an action and its check. Lunges
 * and taps meet at the animation gate, which blocks moves while it is closed.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/RulesHooks.h"
#include "cards/CardStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gv {
namespace {

using test::BoardFixture;

// What the card showed: its popups and effects, in order.
struct Shown {
    std::vector<std::string> popups, effects;
    // The hooks keep a pointer to this object, so it must outlive any damage the test deals.
    // Install it before the damage, or earlier popups and effects go unrecorded.
    void Install() {
        RulesHooks::Get().popup = [this](Card&, const std::string& t, Color, Card*) {
            popups.push_back(t);
        };
        RulesHooks::Get().cardEffect = [this](Card&, const std::string& e) {
            effects.push_back(e);
        };
    }
};

TEST(CardDamage, LowersTheValueWithFlashSlashAndPopupAndTheCheckRemovesTheCard) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Shown shown;
    shown.Install();
    Card* monster = f.At(1, 1);
    monster->DecreaseValue(5, true);
    // 3 - 5 leaves -2: the value is not clamped, only the text on the face is.
    EXPECT_EQ(monster->Value(), -2);
    EXPECT_EQ(monster->TextBotHP->text, "0") << "the value stays, the face never reads below 0";
    EXPECT_EQ(shown.popups, (std::vector<std::string>{"-5"}));
    EXPECT_EQ(shown.effects, (std::vector<std::string>{"Slash"}));
    f.w.Frames(5);
    EXPECT_LT(monster->ImageBackground->color.g, 1.0f) << "flashing red";
    monster->CheckStatus();
    // The card stayed on the board at -2 until this check, which removes it and refills the cell
    // in the same call.
    EXPECT_NE(f.At(1, 1), monster);
    EXPECT_EQ(f.At(1, 1)->CardName, ".") << "refilled";
}

TEST(CardDamage, QuietCardsAndZeroDamage) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Shown shown;
    shown.Install();
    Card* monster = f.At(1, 1);
    monster->DecreaseValue(0, true);
    EXPECT_EQ(monster->Value(), 3);
    monster->ShowTextDamage = false;
    // Brings the value to exactly 0 with the popup switched off and false as the second argument,
    // so no popup, slash or flash may appear. The card remains because nothing has called
    // CheckStatus.
    monster->DecreaseValue(3, false);
    f.w.Frames(5);
    EXPECT_EQ(monster->Value(), 0);
    EXPECT_TRUE(shown.popups.empty());
    EXPECT_TRUE(shown.effects.empty());
    EXPECT_EQ(monster->ImageBackground->color, Color::White()) << "no flash";
}

// The value is still 3 here, so the mark alone must be enough to remove the card.
TEST(CardCheck, AMarkedCardGoesEvenWithValueLeft) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* monster = f.At(1, 1);
    monster->IsNeedToDestroy = true;
    monster->CheckStatus();
    EXPECT_NE(f.At(1, 1), monster);
}

TEST(CardFace, AttackTextColourFollowsTheTemporaryAttackChange) {
    struct Case {
        int up, down;
        Color expected;
    };
    // Only the net change counts: 2 up and 2 down cancel and give the same black as no change at
    // all.
    const Case cases[] = {{2, 2, Color::Black()},
                          {1, 0, Card::kAttackUpColor},
                          {0, 1, Card::kAttackDownColor},
                          {0, 0, Color::Black()}};
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* monster = f.At(1, 1);
    for (const Case& c : cases) {
        monster->cardStatusManager->TempIncreaseAttack(c.up);
        monster->cardStatusManager->TempDecreaseAttack(c.down);
        monster->VisualUpdate();
        EXPECT_EQ(monster->TextTopAttack->color, c.expected) << c.up << " " << c.down;
    }
}

TEST(CardFace, FramesRunBackAndForth) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* monster = f.At(1, 1);
    monster->sprites = {"m0", "m1", "m2"};
    std::vector<std::string> shown;
    for (int step = 0; step < 6; ++step) {
        f.w.Frames(6);  // 0.1 s per frame of the animation
        shown.push_back(monster->ImageCharactor->sprite);
    }
    // The animation starts on m0 and turns round at either end without showing the end picture
    // twice, so three sprites repeat after four steps.
    EXPECT_EQ(shown, (std::vector<std::string>{"m1", "m2", "m1", "m0", "m1", "m2"}));
}

TEST(CardPoisonQueue, AdvancesNeverKillsAndAShieldAbsorbsIt) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* monster = f.At(1, 1);
    monster->FirstDelayedPosion = 5;
    monster->SecondDelayedPosion = 1;
    monster->PosionTick();
    // The tick takes the first entry and stops at 1, then the second entry moves up: the queue
    // goes from 5, 1 to 1, 0, and only the first marker stays lit.
    EXPECT_EQ(monster->Value(), 1) << "3 - 5 stops at 1";
    EXPECT_EQ(monster->FirstDelayedPosion, 1);
    EXPECT_EQ(monster->SecondDelayedPosion, 0);
    EXPECT_TRUE(monster->GOPosionTickFirst->ActiveSelf());
    EXPECT_FALSE(monster->GOPosionTickSecond->ActiveSelf());

    monster->EnableDivineShield();
    // The value is already at its floor of 1, so it alone cannot show that the shield worked; the
    // emptied queue and the spent shield do.
    monster->PosionTick();
    EXPECT_EQ(monster->Value(), 1);
    EXPECT_EQ(monster->FirstDelayedPosion, 0) << "detoxed";
    EXPECT_FALSE(monster->IsEnableDivineShield);
}

TEST(CardStab, HoldsTheGateUntilItsFortiethFrameAndHitsAtTheFurthestPoint) {
    BoardFixture f({". . B", ". M .", "P . ."});
    Card* monster = f.At(1, 1);
    int hitFrame = -1;
    // The callback runs inside a later frame, so the hit is recorded as a distance from this
    // starting count. The initial -1 would remain if it never ran.
    uint64_t start = f.world().GetTime().frameCount;
    monster->Stab({-1, 0},
                  [&] { hitFrame = static_cast<int>(f.world().GetTime().frameCount - start); });
    EXPECT_TRUE(f.gate->IsPlayingAnimation());
    // Refused while the lunge holds the gate: the turn count stays at 1 and the move is not queued
    // for later.
    f.gm->PlayerMove({0, 1});
    EXPECT_EQ(f.gm->turnCount, 1) << "no move during the lunge";
    f.w.Frames(38);
    EXPECT_EQ(hitFrame, 8);
    EXPECT_TRUE(f.gate->IsPlayingAnimation());
    // 38 + 2 makes 40 frames, the full length of the lunge. The gate opens only then, long after
    // the hit on frame 8, and the picture is back at its origin.
    f.w.Frames(2);
    EXPECT_FALSE(f.gate->IsPlayingAnimation());
    EXPECT_EQ(monster->ImageCharactor->Owner().GetTransform().localPosition, (Vector3{0, 0, 0}));
}

TEST(CardStab, ACardRemovedMidLungeReleasesTheGate) {
    BoardFixture f({". . B", ". M .", "P . ."});
    f.At(1, 1)->Stab({-1, 0}, {});
    // Removes the card long before its lunge could finish. The gate must open within two frames,
    // or no further move would be accepted.
    f.gm->DestroyCard({1, 1});
    f.w.Frames(2);
    EXPECT_FALSE(f.gate->IsPlayingAnimation());
}

TEST(CardInput, ATapMovesTowardTheCardUnlessTheGateIsClosed) {
    BoardFixture f({". . B", ". . .", "P M ."});
    TestLogSink log;
    // Closes the gate by hand, with no animation running. The tap is then logged and dropped,
    // leaving CardBehaveDone true; SetAnimationEnd opens the gate again for the second tap.
    f.gate->IncreaseStart();
    f.At(1, 0)->OnClick();
    EXPECT_TRUE(log.Contains("animator.IsPlayingAnimation"));
    EXPECT_TRUE(f.gm->CardBehaveDone);
    f.gate->SetAnimationEnd();
    f.At(1, 0)->OnClick();
    EXPECT_FALSE(f.gm->CardBehaveDone) << "the turn started";
}

TEST(CardInput, HoldingACardOpensItsDescription) {
    BoardFixture f({". . B", ". . .", "P M ."});
    f.At(1, 0)->OnPointerDown({});
    // Half a second at 60 frames per second, then a release. The 60 frames after it show that time
    // passing with the finger up does not count toward the hold.
    f.w.Frames(30);
    f.At(1, 0)->OnPointerUp({});
    f.w.Frames(60);
    EXPECT_FALSE(f.gm->CanvasCardDesc->ActiveSelf()) << "a short press is not a hold";
    f.At(1, 0)->OnPointerDown({});
    // One frame past a full second of holding, which is enough to open the description.
    f.w.Frames(61);
    EXPECT_TRUE(f.gm->CanvasCardDesc->ActiveSelf());
    EXPECT_EQ(f.gm->TextCardName->text, "M");
}

TEST(CardText, ToStringNamesTheObjectAndCell) {
    BoardFixture f({". . B", ". . .", "P M ."});
    // The object is named after its cell as x_y, here 1_0 for column 1 on the bottom row.
    EXPECT_EQ(f.At(1, 0)->ToString(), "ObjectName:1_0\nX:1\nY:0");
}

}  // namespace
}  // namespace gv
