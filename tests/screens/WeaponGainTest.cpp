// The in-game weapon popups: what they announce, the close from the end-of-stage check and the
// description opened from the book strip.
#include <gtest/gtest.h>

#include "board/RulesHooks.h"
#include "cards/CardBoard.h"
#include "cards/WeaponCard.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "progression/ChooseMagicCard.h"
#include "progression/ChooseMagicManager.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasPopup.h"
#include "screens/ScreenHooks.h"
#include "screens/ScreenRefs.h"
#include "screens/WeaponGainUIController.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// The weapon manager is created before the popups, which answer its WeaponDescRequested event. The
// helpers search the whole prefab by name and dereference the result, so a name must exist in it.
struct WeaponPopups : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    WeaponManager* weapons = nullptr;
    GameObject* root = nullptr;
    void SetUp() override {
        weapons = &w->CreateObject("Weapons").AddComponent<WeaponManager>();
        root = w->GetResources().Instantiate("Prefabs/UI/WeaponPopups");
        ASSERT_TRUE(root);
    }
    std::string TextOf(const char* name) { return FindNamedWidget<Text>(*root, name)->text; }
    GameObject& Popup(const char* name) { return *FindNamed(*root, name); }
};

TEST_F(WeaponPopups, GainAndLevelUpShowTheLevelsAroundTheGain) {
    Weapon& fire = weapons->WeaponList[1];
    // The popup is shown before the level rises, so it adds the gain to the current level: 2 + 1
    // gives LV.3. Showing it does not change TempLevel, which is why the second popup below still
    // starts from 2 and ends at 2 + 2 = 4.
    fire.TempLevel = 2;
    auto* popups = WeaponGainUIController::Find();
    ASSERT_TRUE(popups);
    popups->ShowCanvasWeaponGain(&fire, 1);
    EXPECT_TRUE(Popup("CanvasWeaponGain").ActiveSelf());
    EXPECT_EQ(popups->CanvasWeaponGain.TextLevel->text, "LV.3");
    EXPECT_EQ(popups->CanvasWeaponGain.TextName->text, fire.MagicInfoShort);
    EXPECT_EQ(popups->CanvasWeaponGain.TextDescription->text, fire.MagicInfoLong);
    GameObject& banner = Popup("ImageBanner");
    EXPECT_TRUE(banner.ActiveSelf()) << "a new staff is announced under its ribbon";
    EXPECT_EQ(FindNamedWidget<Text>(banner, "TextBanner")->text, "New staff!");
    // Four frames in, the ribbon is caught while it overshoots its normal size.
    w.Frames(4);
    EXPECT_GT(banner.GetTransform().localScale.x, 1) << "the ribbon pops in";

    popups->ShowCanvasWeaponReGain(&fire, 2);
    EXPECT_EQ(popups->CanvasWeaponReGain.TextLevelBefore->text, "LV.2");
    EXPECT_EQ(popups->CanvasWeaponReGain.TextLevelAfter->text, "LV.4");

    // The end-of-stage check closes both through the game controller's hook.
    w.Frames(30);
    ASSERT_TRUE(RulesHooks::Get().offCanvasWeapon);
    RulesHooks::Get().offCanvasWeapon();
    // Closing takes some frames, so the hook's effect is awaited for both popups together.
    ASSERT_TRUE(w.StepUntil(
        [&] {
            return !Popup("CanvasWeaponGain").ActiveSelf() &&
                   !Popup("CanvasWeaponReGain").ActiveSelf();
        },
        60));
}

TEST_F(WeaponPopups, ClosingTheNewWeaponPopupAdvancesTheTutorial) {
    int step = 0;
    ScreenHooks::Get(w.world()).tutorialNextStep = [&](int s) { step = s; };
    auto* popups = WeaponGainUIController::Find();
    popups->ShowCanvasWeaponGain(&weapons->WeaponList[1], 1);
    // Lets the popup finish opening before its close button is pressed.
    w.Frames(20);
    ASSERT_TRUE(FindNamedWidget<Button>(Popup("CanvasWeaponGain"), "ButtonClose")->Click());
    // The tutorial is told during the press itself, before the popup has finished closing.
    EXPECT_EQ(step, 4);
    EXPECT_TRUE(w.StepUntil([&] { return !Popup("CanvasWeaponGain").ActiveSelf(); }, 60));
}

TEST_F(WeaponPopups, ABookStripTapShowsTheCurrentLevelAndTheHooksEndWithThePopups) {
    Weapon& frost = weapons->WeaponList[4];
    // A description has no gain to add, so the level is shown as it stands: 3 gives LV.3.
    frost.TempLevel = 3;
    weapons->WeaponDescRequested.Invoke(&frost);
    EXPECT_TRUE(Popup("CanvasWeaponGain").ActiveSelf());
    EXPECT_EQ(TextOf("TextLevel"), "LV.3");
    EXPECT_FALSE(Popup("ImageBanner").ActiveSelf()) << "a staff already carried is not new";

    w->Destroy(root);
    // The hook is checked after a frame, once the destruction has been carried out.
    w.Frames(1);
    EXPECT_FALSE(RulesHooks::Get().offCanvasWeapon);
    weapons->WeaponDescRequested.Invoke(&frost);  // nothing left to answer: no crash
}

// Taken from the board, a weapon card announces its staff before raising its level: as new the
// first time, as a level-up once the staff is carried.
TEST(WeaponCardPopups, TheFirstTakeIsANewWeaponTheNextALevelUp) {
    test::CardBoard b({". . .", ". . .", "P WeaponCard WeaponCard"});
    GameObject* root = b.world().GetResources().Instantiate("Prefabs/UI/WeaponPopups");
    ASSERT_TRUE(root);
    auto* popups = WeaponGainUIController::Find();
    auto* first = b.As<WeaponCard>(1, 0);
    auto* second = b.As<WeaponCard>(2, 0);
    ASSERT_TRUE(first && second && first->weapon);
    // The board may deal two different staffs, so the second card is given the first one's;
    // otherwise it would announce a new weapon as well.
    second->weapon = first->weapon;  // the same staff twice
    Weapon* staff = first->weapon;
    // The amounts are copied before the moves, because a taken card leaves the board and should
    // not be read afterwards.
    const int n = first->IncreaseWeaponTempValue, more = second->IncreaseWeaponTempValue;
    ASSERT_TRUE(b.Move({1, 0}));
    EXPECT_TRUE(popups->CanvasWeaponGain.canvas->Owner().ActiveSelf());
    EXPECT_EQ(popups->CanvasWeaponGain.TextLevel->text, "LV." + std::to_string(n));
    EXPECT_EQ(staff->TempLevel, n);
    ASSERT_TRUE(b.Move({1, 0}));
    EXPECT_TRUE(popups->CanvasWeaponReGain.canvas->Owner().ActiveSelf());
    // The second card starts from what the first one left: with gains of 1 and 2 the popup would
    // read LV.1 before and LV.3 after.
    EXPECT_EQ(popups->CanvasWeaponReGain.TextLevelBefore->text, "LV." + std::to_string(n));
    EXPECT_EQ(popups->CanvasWeaponReGain.TextLevelAfter->text, "LV." + std::to_string(n + more));
    EXPECT_EQ(staff->TempLevel, n + more);
}

// The magic box's choice opens through the popups; the picked card announces its weapon.
TEST(WeaponCardPopups, APickedMagicAnnouncesItsWeaponBeforeTheLevelRises) {
    test::CardBoard b({". . .", ". . .", "P . ."});
    b.world().GetResources().Instantiate("Prefabs/UI/WeaponPopups");
    auto* popups = WeaponGainUIController::Find();
    popups->ShowCanvasWeaponSelect(2);
    ASSERT_TRUE(b.magic->IsOpen());
    b.w.Frames(90);  // the panel's opening
    ChooseMagicCard* card = b.magic->ChooseMagicCards.front();
    ASSERT_TRUE(card->weapon);
    Weapon* weapon = card->weapon;
    // Both numbers are read before the click, which raises the level. The text and the weapon must
    // then agree on their sum.
    const int before = weapon->TempLevel, levels = card->IncreaseWeaponTempValue;
    ASSERT_TRUE(card->button->Click());
    // The offered card can be a new staff or a level-up, so the test asks the card which popup to
    // look at, and below which of its level texts.
    WeaponGainUIController::Popup& shown =
        card->IsLevelUp() ? popups->CanvasWeaponReGain : popups->CanvasWeaponGain;
    EXPECT_TRUE(shown.canvas->Owner().ActiveSelf());
    Text* after = card->IsLevelUp() ? shown.TextLevelAfter : shown.TextLevel;
    EXPECT_EQ(after->text, "LV." + std::to_string(before + levels));
    EXPECT_EQ(weapon->TempLevel, before + levels);
}

}  // namespace
}  // namespace gv
