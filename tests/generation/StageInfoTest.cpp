/*
 * Checks the strip of stage slots: which backgrounds show, where the boss and the player stand,
 * and how the player walks to a new stage. Strip builds the slot objects and a stage cluster,
 * hands the cluster to BalanceManager, then adds StageInfo and steps one frame so it can lay
 * itself out. The tests read the result from the scene objects, not from StageInfo itself.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageClusterDefinition.h"
#include "generation/StageInfo.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// The cluster is a member because BalanceManager is given pointers to it and to one of its stages.
// A Strip must therefore stay where it was built.
struct Strip {
    test::TestWorld w;
    GameObject& root = w->CreateObject("StageInfo");
    StageInfo* info = nullptr;
    BalanceManager* balance = nullptr;
    StageClusterDefinition cluster;

    Strip(int stages, int current, bool move, bool endless = false) {
        balance = &w->CreateObject("Balance").AddComponent<BalanceManager>();
        for (int i = 1; i <= StageInfo::kSlots; ++i) {
            GameObject& slot = w->CreateObject("Slot" + std::to_string(i), &root);
            // Slot i stands at x = 100 * i, so a player position names its slot: 400 is slot 4.
            slot.GetTransform().localPosition = {100.0f * static_cast<float>(i), 0, 0};
            slot.AddComponent<Image>();
            GameObject& content = w->CreateObject("Content", &slot);
            content.AddComponent<Image>();
            // The leftover text shows whether StageInfo clears it.
            w->CreateObject("Text", &slot).AddComponent<Text>().text = "old";
        }
        w->CreateObject("Player", &root).AddComponent<Image>();
        for (int i = 0; i < stages; ++i) {
            StageDefinition s;
            s.StageIndex = 4 + i;
            cluster.Stages.push_back(s);
        }
        cluster.IsInfiniteStage = endless;
        // The stage pointer is taken after the last push_back, since a growing vector would move
        // its elements. current counts from 0, slots from 1.
        balance->SetStage(&cluster, &cluster.Stages[static_cast<size_t>(current)]);
        info = &root.AddComponent<StageInfo>();
        info->MoveAnimation = move;
        info->ImageBoss = {"boss0", "boss1"};
        info->ImagePlayer = {"hero0"};
        info->BackgroundLeftOpen = "L";
        info->BackgroundRightOpen = "R";
        info->BackgroundBothOpen = "B";
        // Sprites and MoveAnimation must be set before this first frame, which does the layout.
        w.Frames(1);
    }
    GameObject* Slot(int i) { return root.Find("Slot" + std::to_string(i)); }
    // Gives one letter for each slot's background and "-" for a hidden slot, so "LBBR-" means four
    // slots shown and the fifth hidden.
    std::string Backgrounds() {
        std::string s;
        for (int i = 1; i <= StageInfo::kSlots; ++i)
            s += Slot(i)->ActiveSelf() ? Slot(i)->GetComponent<Image>()->sprite : "-";
        return s;
    }
    float PlayerX() { return root.Find("Player")->GetTransform().localPosition.x; }
};

TEST(StageInfo, LaysOutTheClusterWithTheBossAtTheEnd) {
    Strip s(4, 0, false);
    EXPECT_EQ(s.Backgrounds(), "LBBR-");
    EXPECT_TRUE(s.Slot(4)->Find("Content")->ActiveSelf());
    EXPECT_EQ(s.Slot(4)->Find("Content")->GetComponent<Image>()->sprite, "boss0");
    EXPECT_FALSE(s.Slot(2)->Find("Content")->ActiveSelf());
    EXPECT_EQ(s.Slot(1)->Find("Text")->GetComponent<Text>()->text, "");
    EXPECT_FLOAT_EQ(s.PlayerX(), 100) << "the first stage: the player stands in slot 1";
}

TEST(StageInfo, ThePlayerWalksFromTheClearedStageToTheCurrentOne) {
    // Stage 4, counted from 0, is slot 5. Without animation the player is at 500 after the first
    // frame; with it, the walk begins one slot earlier at 400.
    Strip jump(5, 4, false);
    EXPECT_FLOAT_EQ(jump.PlayerX(), 500);
    Strip walk(5, 4, true);
    EXPECT_FLOAT_EQ(walk.PlayerX(), 400);
    walk.w.Frames(18 + 60 * 2);
    EXPECT_GT(walk.PlayerX(), 400);
    EXPECT_TRUE(walk.Slot(5)->Find("Content")->ActiveSelf()) << "the boss is still there";
    // In all 258 frames pass after the layout. The boss goes by the time the player arrives, not
    // when the walk starts.
    walk.w.Frames(60 * 2);
    EXPECT_FLOAT_EQ(walk.PlayerX(), 500);
    EXPECT_FALSE(walk.Slot(5)->Find("Content")->ActiveSelf());
}

TEST(StageInfo, EndlessClustersShowThreeOpenSlotsAndNoBoss) {
    Strip s(1, 0, true, true);
    EXPECT_EQ(s.Backgrounds(), "BBB--");
    // The player stands in slot 2, the middle of the three, and doesn't walk although animation is
    // on.
    EXPECT_FLOAT_EQ(s.PlayerX(), 200);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(s.Slot(i)->Find("Content")->ActiveSelf());
}

}  // namespace
}  // namespace gv
