// The end panels and the reward scene.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/AchievementDataManager.h"
#include "screens/CanvasGameEnd.h"
#include "screens/MainSceneAchievementShow.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

TEST(CanvasGameEnd, GreyingTheVideoButtonTintsItsContentAndStopsClicks) {
    test::TestWorld w;
    GameObject& panel = w->CreateObject("CanvasGameClear");
    GameObject& watch = w->CreateObject("ButtonWatchRV", &panel);
    auto& button = watch.AddComponent<Button>();
    watch.AddComponent<Image>();
    w->CreateObject("LabelGetFree", &watch).AddComponent<Text>();
    w->CreateObject("coin", &watch).AddComponent<Image>();
    // The component is added after its children exist. The test assigns neither LabelGetFree nor
    // coin, so the component has to find them itself.
    auto& end = panel.AddComponent<CanvasGameEnd>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Disabling must both turn the click away, so that the listener never runs, and tint the
    // button's own image differently from its label and coin.
    end.SetWatchRVButtoonDisabled();
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(watch.GetComponent<Image>()->color, CanvasGameEnd::kDisabledButton);
    EXPECT_EQ(end.LabelGetFree->color, CanvasGameEnd::kDisabledContent);
    EXPECT_EQ(end.coin->color, CanvasGameEnd::kDisabledContent);
}

TEST(MainSceneAchievementShow, AnIndexWithoutPresentationGoesHomeAtOnceAndClearsIt) {
    test::TestWorld w;
    SceneRegistry::Global().Register("Main", [](World& world) { world.CreateObject("menu"); });
    AchievementDataManager::Data().AchievementIndexToShow = 5;
    auto& show = w->CreateObject("Show").AddComponent<MainSceneAchievementShow>();
    // The fields are filled after AddComponent but before the first frame, so the component must
    // not decide anything until frames run.
    show.IsOrigin = true;
    show.AchievementPrefab = {"", "", "", "", ""};
    TestLogSink log;
    w.Frames(2);
    EXPECT_TRUE(log.Contains("error nothing to show"));
    // The index has to be reset as well, or the record would still ask for the same show after the
    // return to the menu.
    EXPECT_EQ(AchievementDataManager::Data().AchievementIndexToShow, 0);
    EXPECT_EQ(w->ActiveScene(), "Main");
}

}  // namespace
}  // namespace gv
