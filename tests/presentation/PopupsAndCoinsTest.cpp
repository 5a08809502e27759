/*
 * Plays moves and hits on small card boards and checks the texts that pop up over cards and the
 * burst of coins that delivers a reward. The popup tests compare the popups live in the world with
 * the player's popupCount, which picks the height of the next popup and falls back as popups end.
 * The coin test passes an action to GetCoin and steps frames up to and past one second, while
 * AnyCreditsPending tells whether an action is still owed.
 */
#include <gtest/gtest.h>

#include "cards/CardBoard.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "presentation/CollectEffect.h"
#include "presentation/TextDamagePopup.h"
#include "presentation/TextDamagePopupController.h"

namespace gv {
namespace {

using test::CardBoard;

// Leaves out popups whose owner is already marked destroyed, so an empty result means none is
// still showing.
std::vector<TextDamagePopup*> Popups(World& world) {
    std::vector<TextDamagePopup*> found;
    for (TextDamagePopup* popup : world.FindObjectsOfType<TextDamagePopup>())
        if (!popup->Owner().IsDestroyed()) found.push_back(popup);
    return found;
}

TEST(DamagePopups, StackUpwardsWhileOpenAndFallBackWhenTheyEnd) {
    CardBoard f({". . .", ". . .", "P . ."});
    PlayerCard* player = f.Player();
    float anchor = player->TextTopPopup->WorldPosition().y;
    // Ten frames are far less than a popup's life, so all three are open together and sit 0, 120
    // and 240 above the anchor.
    for (int i = 0; i < 3; ++i) {
        player->SetTextTopPopup("-1");
        f.w.Frames(10);
    }
    auto popups = Popups(f.world());
    ASSERT_EQ(popups.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(popups[i]->Owner().WorldPosition().y - anchor, 120.0f * static_cast<float>(i),
                    0.01f);
    EXPECT_EQ(player->popupCount, 3);
    f.w.Frames(120);
    EXPECT_TRUE(Popups(f.world()).empty()) << "an opaque popup lasts about 1.1 s";
    EXPECT_EQ(player->popupCount, 0);

    // A popup that is not shown must not be counted either: no popup would end to take the count
    // back.
    player->ShowTextDamage = false;
    player->SetTextTopPopup("-1");
    EXPECT_EQ(player->popupCount, 0);
    EXPECT_TRUE(Popups(f.world()).empty());
}

TEST(DamagePopups, HitsOnMonstersAndThePlayerAreRedHealsGreen) {
    CardBoard f({". . .", "MonsterCard . .", "P . ."});
    f.At(0, 1)->DecreaseValue(1, true);
    f.Player()->DecreaseValue(1, true);
    f.Player()->SetTextTopPopup("-1");  // a poison tick or a trap names no colour
    f.Player()->FirstDelayedHeal = 2;
    f.Player()->Behave();
    int red = 0, green = 0;
    for (TextDamagePopup* popup : Popups(f.world())) {
        Color c = popup->Text_->color;
        if (popup->Text_->text[0] == '-' && c.r > 0.9f && c.g < 0.2f && c.b < 0.2f) ++red;
        if (popup->Text_->text[0] == '+' && c.g > c.r + 0.3f) ++green;
    }
    // The three reds are the monster's hit, the player's hit and the plain "-1"; the green is the
    // delayed heal that Behave pays out.
    EXPECT_EQ(red, 3);
    EXPECT_EQ(green, 1);
}

TEST(DamagePopups, AHealingPotionsPopupStacksAboveThePlayersAndIsCountedAsTheirs) {
    test::CardBoardOptions options;
    options.playAnimation = false;  // the shrink would pull the potion's anchor in
    CardBoard f({". . .", "InstantHealingPortionCard . .", "P . ."}, options);
    PlayerCard* player = f.Player();
    Card* potion = f.At(0, 1);
    // Read before the move, because the potion and its anchor are gone afterwards.
    float potionAnchor = potion->TextTopPopup->WorldPosition().y;
    player->SetValue(1);
    player->SetTextTopPopup("-1");
    f.gm->PlayerMove({0, 1});
    TextDamagePopup* heal = nullptr;
    ASSERT_TRUE(f.w.StepUntil([&] {
        for (TextDamagePopup* popup : Popups(f.world()))
            if (popup->Text_ && popup->Text_->text[0] == '+') heal = popup;
        return heal != nullptr;
    }));
    // The heal rises from the potion's anchor but one step of 120 up, since the player's open "-1"
    // already holds the lowest place.
    EXPECT_NEAR(heal->Owner().WorldPosition().y - potionAnchor, 120.0f, 0.01f);
    EXPECT_EQ(player->popupCount, 2);
    ASSERT_TRUE(f.Settle());
    f.w.Frames(90);
    EXPECT_EQ(player->popupCount, 0) << "both released although the potion is gone";
}

TEST(CollectEffect, TenCoinsWhateverTheAmountAndTheActionOneSecondLater) {
    CardBoard f({". . .", ". . .", "P . ."});
    auto* effect = f.world().FindObjectOfType<CollectEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(CollectEffect::AnyCreditsPending());
    int credited = 0;
    effect->GetCoin([&] { credited = 500; }, f.Player(), 500);
    EXPECT_EQ(effect->ObjectList.size(), 10u);
    // 58 frames stop just short of one second and four more pass it, which leaves two frames of
    // slack on either side.
    f.w.Frames(58);
    EXPECT_EQ(credited, 0);
    EXPECT_TRUE(CollectEffect::AnyCreditsPending()) << "the turn has not settled";
    f.w.Frames(4);
    EXPECT_EQ(credited, 500) << "even while coins still fly";
    EXPECT_FALSE(CollectEffect::AnyCreditsPending());

    // A hidden effect stops its bursts: nothing of it is pending any more.
    effect->GetCoin([] {}, f.Player(), 1);
    effect->Owner().SetActive(false);
    f.w.Frames(1);
    EXPECT_FALSE(CollectEffect::AnyCreditsPending());
    effect->Owner().SetActive(true);

    // Without its canvas nothing is shown, but what was collected still arrives.
    effect->ParentCanvas = nullptr;
    int late = 0;
    effect->GetCoin([&] { late = 1; }, f.Player(), 1);
    // Empty also shows that the coins of the earlier bursts have left the list.
    EXPECT_TRUE(effect->ObjectList.empty());
    f.w.Frames(62);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace gv
