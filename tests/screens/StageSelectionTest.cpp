// The stage books: opening at the last unlocked cluster, turning by buttons and swipes, the tab
// tints, switching books, the stamp played once and starting a cluster.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/StageClusterDefinition.h"
#include "persistence/SaveDataManager.h"
#include "platform/headless/RecordingAudio.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteAnimation.h"
#include "progression/AchievementDataManager.h"
#include "screens/MenuScenes.h"
#include "engine/ui/RectTransform.h"
#include "generation/StageInfo.h"
#include "screens/SceneController.h"
#include "screens/StageClusterHeadUIController.h"
#include "screens/StageClusterSubUIControllerBase.h"
#include "screens/StageSelection.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Four normal clusters of three stages (1-3, 4-6, 7-9, 10-12) and two infinite ones.
std::vector<std::unique_ptr<StageClusterDefinition>> MakeClusters(int count, int firstIndex,
                                                                  bool infinite) {
    // The clusters are held by pointer, so each definition keeps its address when the vector grows
    // or is returned. The tests depend on that when they compare against normal[0].get() and its
    // neighbours.
    std::vector<std::unique_ptr<StageClusterDefinition>> clusters;
    for (int c = 0; c < count; ++c) {
        auto cluster = std::make_unique<StageClusterDefinition>();
        cluster->IsInfiniteStage = infinite;
        for (int s = 0; s < 3; ++s) {
            StageDefinition stage;
            // Stage numbers run on without a gap from cluster to cluster. With firstIndex 1, the
            // third cluster (c = 2) starts at 1 + 2 * 3 + 0 = 7; with firstIndex 101, the second
            // one starts at 104.
            stage.StageIndex = firstIndex + c * 3 + s;
            stage.StageName = "Stage " + std::to_string(stage.StageIndex);
            cluster->Stages.push_back(stage);
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

// The fixture owns the clusters and Open() passes raw pointers to the head controller. A test
// therefore changes the record, the clusters or the resource library first, calls Open() next, and
// compares the pages with normal and infinite by address afterwards.
struct StageBooks : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    std::vector<std::unique_ptr<StageClusterDefinition>> normal = MakeClusters(4, 1, false);
    std::vector<std::unique_ptr<StageClusterDefinition>> infinite = MakeClusters(2, 101, true);
    GameObject* books = nullptr;
    Button* normalTab = nullptr;
    Button* infiniteTab = nullptr;

    // The record is loaded before the test body runs, so what a test writes to
    // SaveDataManager::Data() comes after the load and is what the books read.
    void SetUp() override {
        SaveDataManager::LoadGameData();
        w->CreateObject("Sound").AddComponent<SoundManager>();
        w->CreateObject("Balance").AddComponent<BalanceManager>();
        w->CreateObject("SceneController").AddComponent<SceneController>();
        // A scene with a single object is enough to let the change to InGame finish, which is all
        // the start button test waits for.
        SceneRegistry::Global().Register("InGame",
                                         [](World& world) { world.CreateObject("board"); });
    }

    // Builds the books the way the main scene does, with the test's clusters.
    StageClusterHeadUIController& Open() {
        books = &w->CreateObject("StageBooks");
        books->SetActive(false);  // wakes once the clusters are in place
        // Later siblings are drawn over earlier ones. Creating the endless book's parts first
        // leaves the normal book in front, which is the state the controller opens in.
        w->CreateObject("InfiniteStageTargetObject", books);
        infiniteTab = &w->CreateObject("ButtonInfiniteStage", books).AddComponent<Button>();
        infiniteTab->Owner().AddComponent<Image>();
        w->CreateObject("NormalStageTargetObject", books);
        normalTab = &w->CreateObject("ButtonNormalStage", books).AddComponent<Button>();
        normalTab->Owner().AddComponent<Image>();
        // The tab of the book in front takes no press, so the normal tab has to start out
        // disabled; switching books then swaps the two interactable flags.
        normalTab->interactable = false;
        auto& head = books->AddComponent<StageClusterHeadUIController>();
        // Both lists are filled while the object is still inactive, because the pages are built
        // from them on activation.
        for (auto& c : normal) head.StageClusters.push_back(c.get());
        for (auto& c : infinite) head.InfiniteClusters.push_back(c.get());
        // Activation builds and opens the books on the spot: the tests read the pages and the page
        // indices straight after Open(), without stepping a frame.
        books->SetActive(true);
        return head;
    }
    // This is a running total for the whole test, so a later check includes the sounds made while
    // opening.
    int PaperSounds() { return w.audio().Count("SoundPaperShown"); }
    // Gives one flag per page in cluster order, which lets a test compare a whole book at once. A
    // four-page book open at index 2 reads true, true, false, false.
    static std::vector<bool> Scrolled(const std::vector<StageClusterSubUIControllerBase*>& pages) {
        std::vector<bool> out;
        for (auto* page : pages) out.push_back(page->IsScrolled());
        return out;
    }
    // Needs an Image on the tab's own object, which Open() adds next to each Button.
    Color TintOf(Button* tab) { return tab->GetComponent<Image>()->color; }
};

// The tint of a tab whose book lies behind or is open at a locked page. The tab of the front book
// is white while its open page is unlocked.
const Color kGrey{0.4528302f, 0.4528302f, 0.4528302f, 1};

TEST_F(StageBooks, ANewGameOpensTheNormalBookOnItsFirstPageWithoutAPageSound) {
    auto& head = Open();
    // The count of unlocked clusters decides the opening page: a count of 1 opens index 1 - 1 = 0,
    // so no page is turned and no page sound is played.
    EXPECT_EQ(head.PresetNormalStageCount, 1);
    EXPECT_EQ(head.NormalPageIndex, 0);
    EXPECT_EQ(PaperSounds(), 0);
    ASSERT_EQ(head.NormalPages.size(), 4u);
    EXPECT_EQ(Scrolled(head.NormalPages), (std::vector<bool>{false, false, false, false}));
    // Cluster 1 is named "1" and drawn on top; only it carries a cluster and a start button.
    EXPECT_EQ(head.NormalPages[0]->Owner().Name(), "1");
    // The pages are stacked in reverse: the first of four has the highest sibling index, 3, and
    // covers the others until it is turned.
    EXPECT_EQ(head.NormalPages[0]->Owner().SiblingIndex(), 3);
    EXPECT_EQ(head.NormalPages[0]->StageCluster, normal[0].get());
    EXPECT_EQ(head.NormalPages[0]->TextCurrentWave->text, "x3");
    // The name comes from the cluster's last stage, 1 + 0 * 3 + 2 = 3, not from its first.
    EXPECT_EQ(head.NormalPages[0]->TextStageName->text, "Stage 3");
    EXPECT_EQ(head.NormalPages[1]->StageCluster, nullptr);
    EXPECT_EQ(head.NormalPages[1]->StartButton, nullptr);
    // The outer buttons are hidden at the ends of the book. The last page hides its next button
    // even though it is a locked page.
    EXPECT_FALSE(head.NormalPages[0]->ButtonPrev->Owner().ActiveSelf());
    EXPECT_FALSE(head.NormalPages[3]->ButtonNext->Owner().ActiveSelf());
    EXPECT_EQ(TintOf(normalTab), Color::White());
    // No endless cluster is open: that book rests on its locked first page, its tab grey.
    EXPECT_EQ(head.InfinitePageIndex, 0);
    EXPECT_EQ(TintOf(infiniteTab), kGrey);
}

TEST_F(StageBooks, ThreeUnlockedClustersOpenOnTheThirdPageAndTheNextButtonsTurnOn) {
    // Stage 7 is the first of cluster 3 (7-9), so three clusters are open. The book opens at index
    // 3 - 1 = 2, with pages 0 and 1 already turned.
    SaveDataManager::Data().ClearStageIndex = 7;
    auto& head = Open();
    EXPECT_EQ(head.PresetNormalStageCount, 3);
    EXPECT_EQ(head.NormalPageIndex, 2);
    EXPECT_EQ(Scrolled(head.NormalPages), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(PaperSounds(), 2) << "one page sound per page turned while opening";

    // The next button of the open page turns onto a locked cluster: the tab goes grey.
    ASSERT_TRUE(head.NormalPages[2]->ButtonNext->Click());
    EXPECT_EQ(head.NormalPageIndex, 3);
    EXPECT_EQ(TintOf(normalTab), kGrey);
    // A locked page has no start button but still has its previous button, so the player can turn
    // back from it.
    ASSERT_TRUE(head.NormalPages[3]->ButtonPrev->Click());
    EXPECT_EQ(head.NormalPageIndex, 2);
    EXPECT_EQ(TintOf(normalTab), Color::White());
    // Two sounds from opening plus one for the turn forward and one for the turn back.
    EXPECT_EQ(PaperSounds(), 4);
}

TEST_F(StageBooks, SwipesTurnTheBookInFrontAndStopAtItsEnds) {
    auto& head = Open();
    // The rows act on the same book in order, so each expected index builds on the row above. In
    // the row (-2, 3) the move is longer than one unit, but 3 up outweighs 2 across and the index
    // stays at 1; (2, 0.5) is mostly sideways and turns the page.
    struct Swipe {
        Vector3 delta;
        int expected;
    } swipes[] = {
        {{-1, 0, 0}, 0},                                       // exactly one unit: not a swipe
        {{-1.2f, 0, 0}, 1},                                    // to the left: forward
        {{-2, 3, 0}, 1},                                       // mostly vertical
        {{-3, 0, 0}, 2},    {{-3, 0, 0}, 3}, {{-3, 0, 0}, 3},  // stops at the last page
        {{2, 0.5f, 0}, 2},                                     // to the right: back
        {{2, 0, 0}, 1},     {{2, 0, 0}, 0},  {{2, 0, 0}, 0},   // stops at the first page
    };
    for (const Swipe& s : swipes) {
        // Pressing at (5, 5) instead of the origin shows that only the difference between press
        // and release counts. The first row releases at x = 4, a distance of exactly 1 without
        // rounding, which tests the edge of the threshold.
        head.MouseDownAt({5, 5, 0});
        head.MouseUpAt(Vector3{5, 5, 0} + s.delta);
        EXPECT_EQ(head.NormalPageIndex, s.expected) << s.delta.x << "," << s.delta.y;
    }
    EXPECT_EQ(head.InfinitePageIndex, 0) << "the book behind does not turn";
}

TEST_F(StageBooks, TheTabsBringTheOtherBookToTheFront) {
    // Stage 4 opens cluster 2, so the normal book rests at index 1. The flag below opens the first
    // of the two endless clusters and leaves the second locked for the swipe further down.
    SaveDataManager::Data().ClearStageIndex = 4;
    SaveDataManager::Data().UnlockInfinityStage1 = true;
    auto& head = Open();
    ASSERT_FALSE(normalTab->Click()) << "the tab of the book in front takes no press";
    ASSERT_TRUE(infiniteTab->Click());
    EXPECT_FALSE(head.IsFocusOnNormalStage);
    // A book sent to the back has all its pages scrolled, including the last one, which turning
    // alone leaves in place because the index stops there.
    EXPECT_EQ(Scrolled(head.NormalPages), (std::vector<bool>(4, true)));
    EXPECT_TRUE(normalTab->interactable);
    EXPECT_FALSE(infiniteTab->interactable);
    EXPECT_EQ(TintOf(normalTab), kGrey);
    EXPECT_EQ(TintOf(infiniteTab), Color::White());
    EXPECT_EQ(head.PresetInfiniteStageCount, 1);
    EXPECT_EQ(head.InfinitePages[0]->StageCluster, infinite[0].get());

    // The same gesture now reaches the endless book, since a swipe goes to whichever book has the
    // focus.
    head.MouseDownAt({0, 0, 0});
    head.MouseUpAt({-2, 0, 0});
    EXPECT_EQ(head.InfinitePageIndex, 1);
    EXPECT_EQ(TintOf(infiniteTab), kGrey) << "the open endless page is locked";

    ASSERT_TRUE(normalTab->Click());
    EXPECT_TRUE(head.IsFocusOnNormalStage);
    EXPECT_EQ(head.NormalPageIndex, 1) << "rebuilt and opened at the last unlocked cluster";
    EXPECT_EQ(Scrolled(head.InfinitePages), (std::vector<bool>(2, true)));
    EXPECT_EQ(TintOf(normalTab), Color::White());
    EXPECT_EQ(TintOf(infiniteTab), kGrey);
}

TEST_F(StageBooks, AFreshClearShowsTheStampOnceAndTheClearedPictureAlways) {
    SaveDataManager::Data().ClearStageIndex = 4;
    // Stage 3 is the last of cluster 1. The entry asks for the stamp to be played, while the
    // cleared picture follows from ClearStageIndex having passed the cluster's end.
    AchievementDataManager::Data().ShowStamp = std::vector<int>{3};
    auto& head = Open();
    StageClusterSubUIControllerBase* first = head.NormalPages[0];
    EXPECT_TRUE(first->ImageClear->Owner().ActiveSelf());
    EXPECT_EQ(first->GetAnimator()->CurrentState(), "PageClear");
    EXPECT_EQ(w.audio().Count("SoundStamp"), 1);
    // Cluster 2 ends at stage 6 and the record stands at 4, so its page is open but not cleared.
    EXPECT_FALSE(head.NormalPages[1]->ImageClear->Owner().ActiveSelf());

    ASSERT_TRUE(infiniteTab->Click());
    ASSERT_TRUE(normalTab->Click());  // rebuilds the normal book
    // The page has to be fetched again, because the switch rebuilt the normal book and the earlier
    // pointer belongs to the previous set of pages.
    first = head.NormalPages[0];
    EXPECT_TRUE(first->ImageClear->Owner().ActiveSelf());
    // The entry for stage 3 was used up by the first build, so the new page shows the picture
    // without playing the animation or the sound again.
    EXPECT_NE(first->GetAnimator()->CurrentState(), "PageClear");
    EXPECT_EQ(w.audio().Count("SoundStamp"), 1);
}

TEST_F(StageBooks, TheStartButtonPlaysTheClusterFromItsFirstStage) {
    SaveDataManager::Data().ClearStageIndex = 9;  // deep into cluster 3: it still starts at 7
    auto& head = Open();
    ASSERT_TRUE(head.NormalPages[2]->StartButton->Click());
    EXPECT_EQ(w.audio().Count("SoundClick"), 1);
    // The click only starts the change of scene, so the world is stepped until InGame is active,
    // within a limit that makes the test fail if it never comes.
    ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "InGame"; }, 5));
    EXPECT_EQ(BalanceManager::Instance()->StageCluster, normal[2].get());
    // Stage points into the cluster's own Stages vector, not at a copy. Resizing that vector while
    // a stage is selected would leave the pointer dangling.
    EXPECT_EQ(BalanceManager::Instance()->Stage, &normal[2]->Stages[0]);
}

TEST_F(StageBooks, APageShowsTheLastBossOfItsLastStageAndAnEndlessPageItsIntroPicture) {
    // A small library makes the art predictable: the four page prefabs are taken over from the
    // game's library, and a boss card and an intro picture with known sprite names are added.
    auto library = std::make_shared<ResourceLibrary>();
    const ResourceLibrary& game = *test::GameLibrary();
    for (const char* page :
         {"Prefabs/UI/StageClusterPage", "Prefabs/UI/StageClusterPageLocked",
          "Prefabs/UI/InfiniteStageClusterPage", "Prefabs/UI/InfiniteStageClusterPageLocked"})
        library->Add(page, *game.Document(page), game.FileOf(page));
    library->Add("Prefabs/Cards/Lich", Json::parse(R"({"name": "Lich",
        "components": [{"class": "SpriteAnimation", "sprites": ["boss/lich/0", "boss/lich/1"]}],
        "children": [{"name": "ImageCharactor", "components": [{"class": "Image", "sprite": "boss/lich/0"}]}]})"),
                 "Lich.json");
    library->Add("Prefabs/Intro/Tower", Json::parse(R"({"name": "Tower",
        "components": [{"class": "Image", "sprite": "intro/tower"},
                       {"class": "SpriteAnimation", "sprites": ["intro/tower/0", "intro/tower/1"]}]})"),
                 "Tower.json");
    library->Finish();
    // The library has to be in place before Open(), which instantiates the pages and looks up
    // their art.
    w->SetResourceLibrary(library);
    // The boss cards go on the last stage, and Lich is the last of the two. Rat has no prefab in
    // this library, so the sprites expected below can only come from Lich.
    normal[0]->Stages.back().BossCards = {CardDefinition::Named("Rat"),
                                          CardDefinition::Named("Lich")};
    infinite[0]->Stages.back().PrefabStageAnimation = "Prefabs/Intro/Tower";
    auto& head = Open();
    EXPECT_EQ(head.NormalPages[0]->ImageBossSprite->sprite, "boss/lich/0");
    EXPECT_EQ(head.NormalPages[0]->SpriteAnimation_->sprites,
              (std::vector<std::string>{"boss/lich/0", "boss/lich/1"}));
    // The Image sprite of the intro prefab differs from both animation frames, so this shows that
    // the still picture is taken from the Image and not from the first frame.
    EXPECT_EQ(head.InfinitePages[0]->ImageBossSprite->sprite, "intro/tower");
    EXPECT_EQ(head.InfinitePages[0]->SpriteAnimation_->sprites.size(), 2u);
    EXPECT_EQ(head.NormalPages[1]->ImageBossSprite->sprite, "") << "a stage without art shows none";

    // Every normal page's progress strip follows its own cluster, ending on the page's boss;
    // the strip draws three slots for three stages with the player on the first.
    for (size_t i = 0; i < head.NormalPages.size(); ++i) {
        // The loop includes the locked pages. Their own StageCluster is null, yet their strips
        // still receive the cluster, so the strip must not be filled from the page's field.
        ASSERT_NE(head.NormalPages[i]->StageInfo, nullptr);
        auto* strip = head.NormalPages[i]->StageInfo->GetComponent<StageInfo>();
        ASSERT_NE(strip, nullptr) << "page " << i;
        EXPECT_TRUE(strip->GetStageDataManual);
        EXPECT_EQ(strip->StageCluster, normal[i].get());
    }
    // The strip's cluster can be read straight after Open(), but its slots are checked only after
    // a frame has let it lay them out.
    w.Frames(1);
    GameObject* strip = head.NormalPages[0]->StageInfo;
    EXPECT_TRUE(strip->Find("Slot3")->ActiveSelf());
    EXPECT_FALSE(strip->Find("Slot4")->ActiveSelf());
    EXPECT_EQ(strip->Find("Slot3/Content")->GetComponent<Image>()->sprite, "boss/lich/0");
    EXPECT_EQ(strip->Find("Player")->GetComponent<RectTransform>()->anchoredPosition,
              strip->Find("Slot1")->GetComponent<RectTransform>()->anchoredPosition);
    // Three slots of five sit in the middle of the row.
    EXPECT_FLOAT_EQ(strip->Find("Slot2")->GetComponent<RectTransform>()->anchoredPosition.x, 0);
    // Comparing the outer slots with each other keeps the check independent of the spacing
    // authored in the prefab.
    EXPECT_FLOAT_EQ(strip->Find("Slot1")->GetComponent<RectTransform>()->anchoredPosition.x,
                    -strip->Find("Slot3")->GetComponent<RectTransform>()->anchoredPosition.x);
}

TEST(StageSelection, ScalesAndDarkensByTheDistanceFromTheMiddle) {
    test::TestWorld w;
    // A width of 1000 puts the middle at x = 500, from which the distances in the cases are
    // measured.
    w->GetScreen().width = 1000;
    GameObject& page = w->CreateObject("Page");
    auto& dark = w->CreateObject("ImageDark", &page).AddComponent<Image>();
    page.AddComponent<StageSelection>();
    // 900 and 100 both lie 400 from the middle and must give the same scale and darkness. At 2500
    // the distance is 2000; carrying on the same slope would give 0.644 - 5 * 0.193 = -0.322, so
    // the scale has to stop at 0. The alpha is already at its cap of 140 / 255 at 400.
    struct Case {
        float x, scale, alpha;
    } cases[] = {{500, 0.6441192f, 0},
                 {900, 0.6441192f - 0.19323581f, 140.0f / 255},
                 {100, 0.45088339f, 0.54901963f},
                 {2500, 0, 0.54901963f}};
    for (const Case& c : cases) {
        // The position is written directly and the component picks it up in the next frame, so
        // each case needs one step before it is read.
        page.GetTransform().localPosition.x = c.x;
        w.Frames(1);
        EXPECT_NEAR(page.GetTransform().localScale.x, c.scale, 1e-5) << c.x;
        EXPECT_NEAR(dark.color.a, c.alpha, 1e-5) << c.x;
    }
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// The main scene as authored: a new game opens on the first cluster and its start button plays
// the cluster's first stage behind the fade.
TEST(MainScene, ANewGameStartsTheFirstClusterFromItsPage) {
    test::TestWorld w{7, test::GameLibrary()};
    SaveDataManager::LoadGameData();
    // The manager is created before both scene loads and read after them, since it carries the
    // chosen cluster and stage from the menu into the game.
    w->CreateObject("Balance").AddComponent<BalanceManager>();
    RegisterMenuScenes();
    SceneRegistry::Global().Register("InGame", [](World& world) { world.CreateObject("board"); });
    // The menu scenes must be registered by now, because the load finds the scene by its name.
    w->LoadSceneNow("Main");
    auto* head = StageClusterHeadUIController::Instance();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->NormalPageIndex, 0);
    ASSERT_FALSE(head->NormalPages.empty());
    w.Frames(30);  // the fade-in
    ASSERT_TRUE(head->NormalPages[0]->StartButton->Click());
    ASSERT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "InGame"; }, 60));
    const StageClusterDefinition* cluster = BalanceManager::Instance()->StageCluster;
    ASSERT_TRUE(cluster);
    EXPECT_EQ(BalanceManager::Instance()->Stage, &cluster->Stages.front());
    // The clusters come from the authored scene here, so the first stage is recognised by its
    // number instead of by a fixture pointer.
    EXPECT_EQ(BalanceManager::Instance()->Stage->StageIndex, 1);
}

}  // namespace
}  // namespace gv
