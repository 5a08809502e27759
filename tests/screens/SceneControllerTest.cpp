// The scene switchboard: changes behind the fade, the paid revive, the interstitial rule.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "generation/BalanceManager.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "screens/CanvasFader.h"
#include "screens/SceneController.h"
#include "screens/ScreenHooks.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Drives a SceneController in a test world that also holds a BalanceManager, and reads the outcome
// from the save data, the balance manager and counters hooked into ScreenHooks. The members are
// built in declaration order, so the world exists before the two objects created in it. InGame is
// registered as a scene with a single object, which lets a scene change finish without a real
// board.
struct SceneControllerTest : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    BalanceManager& balance = w->CreateObject("BalanceManager").AddComponent<BalanceManager>();
    SceneController& controller = w->CreateObject("SceneController").AddComponent<SceneController>();
    void SetUp() override {
        SceneRegistry::Global().Register("InGame", [](World& world) { world.CreateObject("board"); });
    }
    void AddFader() {
        GameObject& cover = w->CreateObject("Fader");
        cover.AddComponent<Image>().color = Color::Black();
        cover.AddComponent<CanvasFader>();
    }
};

TEST_F(SceneControllerTest, TheStageChangesOnlyWhenInGameLoadsAfterTheFade) {
    AddFader();
    StageCatalog& catalog = StageCatalog::Get();
    StageClusterDefinition* cluster = catalog.Cluster("StageClusters/Crypt");
    const StageDefinition* first = catalog.Stage("Stages/Crypt1");
    const StageDefinition* second = catalog.Stage("Stages/Crypt2");
    ASSERT_TRUE(cluster && first && second);
    balance.SetStage(cluster, first);
    controller.MoveSceneInGame(cluster, second);
    // At 60 frames a second this is 0.2 s into the fade. With the 30 steps allowed below, the
    // change has to come within 42 frames of the request.
    w.Frames(12);
    EXPECT_EQ(balance.Stage, first) << "still the previous stage during the fade";
    ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "InGame"; }, 30));
    // Asked of Instance(), so the check does not depend on the object behind the fixture's
    // reference having outlived the load.
    EXPECT_EQ(BalanceManager::Instance()->Stage, second);
}

TEST_F(SceneControllerTest, ReviveCostsExactlyThirtyJewels) {
    int revived = 0;
    ScreenHooks::Get(w.world()).sessionRevive = [&] { ++revived; };
    // One jewel short: the hook must not run and nothing may be taken. With 30 the balance ends at
    // 0, so the price check has to accept equality.
    SaveDataManager::Data().Cash = 29;
    controller.Revive();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(SaveDataManager::Data().Cash, 29);
    SaveDataManager::Data().Cash = 30;
    controller.Revive();
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(SaveDataManager::Data().Cash, 0);
}

TEST_F(SceneControllerTest, AWatchedVideoSkipsTheNextInterstitialOnce) {
    int shown = 0;
    ScreenHooks::Get(w.world()).showInterstitial = [&] { ++shown; };
    // The first ShowIS uses the flag up, so the second shows an interstitial although nothing here
    // resets the flag.
    balance.IsUserWatchedRV = true;
    controller.ShowIS();
    EXPECT_EQ(shown, 0);
    controller.ShowIS();
    EXPECT_EQ(shown, 1);
}

TEST_F(SceneControllerTest, TheFreeJewelVideoPaysFiftyAndStartsTheCooldown) {
    TestLogSink log;
    SaveDataManager::Data().Cash = 5;
    // No frame runs between this call and the checks, so the 50 jewels (5 to 55), the cooldown of
    // 600 seconds and the log line must all come from within the call.
    controller.ShowRewardedVideo3(&controller.Owner());
    EXPECT_EQ(SaveDataManager::Data().Cash, 55);
    EXPECT_FLOAT_EQ(SaveDataManager::Data().RVCoolTime, 600);
    EXPECT_TRUE(log.Contains("RV Reward!!"));
}

}  // namespace
}  // namespace gv
