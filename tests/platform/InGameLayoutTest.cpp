// The in-game screen as the window lays it out: the board centred on the 720 x 1280 screen and
// the screen texts around it, never over a card.
#include <gtest/gtest.h>

#include <string>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "cards/Card.h"
#include "cards/PlayerCard.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "generation/StageClusterDefinition.h"
#include "integration/IAttributionSdk.h"
#include "persistence/SaveDataManager.h"
#include "platform/attribution/JsonlAttributionSdk.h"
#include "platform/layout/ScreenLayout.h"
#include "screens/SceneTemplates.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Both comparisons are strict, so rectangles that only share an edge do not overlap: a card ending
// at x 460 beside a text starting at 460 gives 460 < 460, which is false.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Plays a stage until its board is at rest, takes one layout of that moment and compares it with
// the camera's conversions. The world is not stepped after the layout is built, so positions read
// from objects later still belong to the same picture.
TEST(InGameLayout, TheBoardIsCentredAndTheScreenTextsStayOffTheCards) {
    test::TestWorld w(7, test::GameLibrary());
    w->SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(*w->Files(), w->Clock()));
    RegisterGameScenes();
    SaveDataManager::LoadGameData();
    // Set between loading the save and loading the scene, so the scene starts with the tutorial
    // already marked as done.
    SaveDataManager::Data().IsClearTutorial = true;
    w->LoadSceneNow("InGame");
    StageClusterDefinition* cluster = StageCatalog::Get().Cluster("StageClusters/Crypt");
    ASSERT_NE(cluster, nullptr);
    BalanceManager::Instance()->SetStage(cluster, &cluster->Stages.front());
    // The null test on the manager comes first because the condition may run before the scene has
    // created one. Waiting for the animations matters too: a card still on its way would be
    // measured away from its cell.
    ASSERT_TRUE(w.StepUntil([] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->IsGameStart && gm->playerCard &&
               !CardAnimationManager::Instance()->IsPlayingAnimation();
    }));
    GameManager* gm = GameManager::Instance();
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});

    std::vector<ScreenRect> cards;
    // The two start at the opposite screen edges so that the first card replaces both. They end as
    // the outer edges of the whole board: 40 and 680, for example, would average to the expected
    // 360.
    float left = 720, right = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            Card* card = gm->Cards.Get(x, y);
            ASSERT_NE(card, nullptr);
            const DrawItem* face = layout.Find(&card->Owner());
            ASSERT_NE(face, nullptr) << x << "," << y;
            const ScreenRect& r = face->rect;
            EXPECT_GE(r.x, 0) << x << "," << y;
            EXPECT_LE(r.x + r.w, 720) << x << "," << y;
            // Screen y grows downwards, so this limits the top edge of a card and the check after
            // it limits the bottom edge.
            EXPECT_GT(r.y, 150) << "room for the turn texts above row " << y;
            EXPECT_LT(r.y + r.h, 1130) << "room for the weapon below row " << y;
            EXPECT_NEAR(r.w, 200, 1) << "a card is 2 units, 200 pixels, wide";
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.w);
            cards.push_back(r);
        }
    EXPECT_NEAR((left + right) / 2, 360, 1) << "centred across the screen";

    // The pointer sees the same world: the middle of the player's card is its world point.
    const DrawItem* player = layout.Find(&gm->playerCard->Owner());
    Vector3 seen = Camera::PointerToWorld(
        {player->rect.x + player->rect.w / 2, player->rect.y + player->rect.h / 2});
    Vector3 actual = gm->playerCard->Owner().WorldPosition();
    EXPECT_NEAR(seen.x, actual.x, 0.01f);
    EXPECT_NEAR(seen.y, actual.y, 0.01f);
    // Coins flying from a card start on their canvas where the card is seen.
    Vector3 canvas = Camera::WorldToCanvas(actual);
    // Canvas coordinates start at the middle of the screen with y pointing up, hence the plus for
    // x and the minus for y. A canvas point of (0, -200) is the pixel (360, 840).
    EXPECT_NEAR(360 + canvas.x, player->rect.x + player->rect.w / 2, 0.5f);
    EXPECT_NEAR(640 - canvas.y, player->rect.y + player->rect.h / 2, 0.5f);

    for (const char* name : {"TextStageInfo", "textCurrentTurnCount", "textMaxTurnCount",
                             "TextBalanceTurn", "UIGold",
                             "ImageEquipedWeaponFrame"}) {
        GameObject* o = w->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const DrawItem* item = layout.Find(o);
        ASSERT_NE(item, nullptr) << name << " is not drawn";
        EXPECT_GE(item->rect.x, 0) << name;
        EXPECT_LE(item->rect.x + item->rect.w, 720) << name;
        // Each text is compared with all nine cards, and touching a card's edge is still allowed.
        for (const ScreenRect& card : cards) EXPECT_FALSE(Overlap(item->rect, card)) << name;
    }
}

}  // namespace
}  // namespace gv
