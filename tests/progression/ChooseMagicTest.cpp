/*
 * Plays the weapon choice on a small card board, from opening the canvas to the moment the turn is
 * released. The manager fills its cards with weapons, and a card's button applies the pick and
 * starts the closing. PickingMagic on the game manager stays true until that closing ends, so the
 * tests step frames before looking at it. The number passed to ShowCanvas is the level a new
 * weapon gets, while a carried one rises by one.
 */
#include <gtest/gtest.h>

#include <set>

#include "cards/CardBoard.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/ChooseMagicCard.h"
#include "progression/ChooseMagicManager.h"
#include "progression/WeaponManager.h"

namespace gv {
namespace {

using test::CardBoard;

// Raises PickingMagic by hand before showing the canvas, then steps 40 frames so that the cards
// are ready to press. Inactive cards are left out, so the size of the result is the number of
// offers made.
std::vector<ChooseMagicCard*> Open(CardBoard& f, int levels) {
    f.gm->PickingMagic = true;
    f.magic->ShowCanvas(levels);
    f.w.Frames(40);
    std::vector<ChooseMagicCard*> shown;
    for (ChooseMagicCard* card : f.magic->ChooseMagicCards)
        if (card->Owner().ActiveSelf()) shown.push_back(card);
    return shown;
}

TEST(MagicChoice, AFullSetOffersOneLevelOfEachAndAPickRaisesItByOne) {
    test::CardBoardOptions options;
    // Three carried specials fill the set, so the offers are exactly these, in the order they are
    // equipped.
    options.specials = {"Staff of embers", "Staff of regrowth", "Staff of darkness"};
    CardBoard f({". . .", ". . .", "P . ."}, options);
    // Asks for 4 levels, yet the pick below adds 1, because the box level does not apply to
    // carried weapons.
    auto cards = Open(f, 4);
    ASSERT_EQ(cards.size(), 3u);
    auto specials = f.weapons->GetEquipedWeapons();
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(cards[k]->weapon, specials[k]);
        EXPECT_EQ(cards[k]->TextTitle->text, "LV.UP");
    }
    int level = specials[1]->TempLevel;
    cards[1]->button->Click();
    EXPECT_EQ(specials[1]->TempLevel, level + 1);
    // The turn is released only once the closing has run its half second.
    f.w.Frames(20);
    EXPECT_TRUE(f.gm->PickingMagic);
    EXPECT_TRUE(f.magic->IsOpen());
    // 20 frames were too few for the closing and 35 in total are enough.
    f.w.Frames(15);
    EXPECT_FALSE(f.gm->PickingMagic);
    EXPECT_FALSE(f.magic->IsOpen());
}

TEST(MagicChoice, OffersAreDistinctAndNewWeaponsShowTheBoxLevels) {
    test::CardBoardOptions options;
    options.balanceTurn = 30;  // every weapon drawable
    options.specials = {"Staff of embers"};
    // The draw depends on the seed, so a single board could give distinct offers by luck. Ten
    // seeds make a repeated weapon likely to show.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        options.seed = seed;
        CardBoard f({". . .", ". . .", "P . ."}, options);
        auto cards = Open(f, 3);
        ASSERT_EQ(cards.size(), 3u);
        // A set drops duplicates, so it reaches size 3 only if the three cards hold different
        // weapons.
        std::set<Weapon*> weapons;
        for (ChooseMagicCard* card : cards) {
            weapons.insert(card->weapon);
            bool carried = f.weapons->IsWeaponEquiped(card->weapon);
            EXPECT_EQ(card->TextTitle->text, carried ? "LV.UP" : "LV.3");
            ASSERT_NE(card->TextName, nullptr);
            EXPECT_EQ(card->TextName->text, card->weapon->ItemMidName) << "the element is named, not only coloured";
            // The value a pick will add matches the title: 1 for the carried staff, 3 for a new
            // weapon.
            EXPECT_EQ(card->IncreaseWeaponTempValue, carried ? 1 : 3);
        }
        EXPECT_EQ(weapons.size(), 3u) << "seed " << seed;
    }
}

// Each offer says what its staff does before the pick; holding one for a second describes it in
// full and its release picks nothing, while a tap still picks.
TEST(MagicChoice, OffersShowTheirEffectAndAHoldDescribesWithoutPicking) {
    test::CardBoardOptions options;
    options.specials = {"Staff of embers", "Staff of regrowth", "Staff of darkness"};
    CardBoard f({". . .", ". . .", "P . ."}, options);
    auto cards = Open(f, 1);
    ASSERT_EQ(cards.size(), 3u);
    for (ChooseMagicCard* card : cards) {
        ASSERT_NE(card->TextEffect, nullptr);
        EXPECT_EQ(card->TextEffect->text, card->weapon->MagicInfoLong);
    }
    ChooseMagicCard& held = *cards[0];
    ASSERT_NE(held.TextDescription, nullptr);
    EXPECT_EQ(held.TextDescription->text, "");
    // Sends raw pointer events to the held card instead of calling Click, because a hold is told
    // from a tap by the time between down and up.
    auto pointer = [&](InputEvent::Kind kind) {
        f.world().PushInput({kind, Key::Unknown, held.Owner().Id(), {}});
    };
    int level = held.weapon->TempLevel;
    pointer(InputEvent::Kind::PointerDown);
    // 70 frames last longer than the one second hold, so the description is filled in while the
    // pointer is still down.
    f.w.Frames(70);
    EXPECT_EQ(held.TextDescription->text, held.weapon->ItemName + ": " + held.weapon->ItemEffect);
    pointer(InputEvent::Kind::PointerUp);
    // A click event follows the release, as with a tap, and the card has to ignore this one.
    pointer(InputEvent::Kind::PointerClick);
    f.w.Frames(2);
    EXPECT_EQ(held.weapon->TempLevel, level) << "the hold's release picked";
    EXPECT_TRUE(f.magic->IsOpen());
    // A complete tap within one frame. It must pick, which shows that the hold suppresses its own
    // click and not later ones.
    pointer(InputEvent::Kind::PointerDown);
    pointer(InputEvent::Kind::PointerUp);
    pointer(InputEvent::Kind::PointerClick);
    f.w.Frames(1);
    EXPECT_EQ(held.weapon->TempLevel, level + 1) << "a tap after the hold picks";
}

TEST(MagicChoice, TooFewDrawableWeaponsEndTheDrawAndHideTheRest) {
    // At turn 0 only two weapons can be drawn; nothing collected yet.
    CardBoard f({". . .", ". . .", "P . ."});
    auto cards = Open(f, 1);
    std::set<Weapon*> weapons;
    for (ChooseMagicCard* card : cards) weapons.insert(card->weapon);
    // The third card stays inactive, so Open leaves it out and returns 2 offers instead of
    // repeating a weapon.
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_EQ(weapons.size(), 2u);
}

TEST(MagicChoice, TheTutorialOffersCatalogueWeaponsOneToThreeAndMovesOn) {
    test::CardBoardOptions options;
    options.tutorialCleared = false;
    CardBoard f({". . .", ". . .", "P . ."}, options);
    auto cards = Open(f, 2);
    ASSERT_EQ(cards.size(), 3u);
    // Entry 0 of the catalogue is skipped: cards 0, 1 and 2 offer entries 1, 2 and 3.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(cards[k]->weapon, &f.weapons->WeaponList[k + 1]);
    cards[0]->button->Click();
    EXPECT_TRUE(f.weapons->IsWeaponEquiped(&f.weapons->WeaponList[1]));
    EXPECT_EQ(f.weapons->WeaponList[1].TempLevel, 2);
}

TEST(MagicChoice, ASecondTapWhileClosingPicksNothingMore) {
    test::CardBoardOptions options;
    options.balanceTurn = 30;
    CardBoard f({". . .", ". . .", "P . ."}, options);
    auto cards = Open(f, 1);
    ASSERT_GE(cards.size(), 2u);
    // Both clicks come without a frame between them, so the second arrives while the canvas is
    // still closing.
    cards[0]->button->Click();
    cards[1]->button->Click();
    EXPECT_TRUE(f.weapons->IsWeaponEquiped(cards[0]->weapon));
    EXPECT_FALSE(f.weapons->IsWeaponEquiped(cards[1]->weapon));
}

}  // namespace
}  // namespace gv
