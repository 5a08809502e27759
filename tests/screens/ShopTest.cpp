// The shop scene, pressed through its real offer buttons: exact payments and grants, dimming,
// the counters catching up when the coins arrive, the free-jewel video and its cooldown.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "screens/MenuScenes.h"
#include "screens/RVButtonCoolTime.h"
#include "screens/SceneController.h"
#include "screens/ScreenHooks.h"
#include "screens/ShopButtonConditionChecker.h"
#include "screens/ShopManager.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Loads the real Shop scene, buys through its offer buttons and compares the save data, the
// buttons' state and the counter texts. The tests set balances through the same SaveData that the
// shop credits. Balances set before Enter are there when the scene starts, while later changes are
// followed by a Refresh or a frame before the buttons are judged. A purchase reaches the data
// within the click, but the counters wait for the collect effect to report that it is done.
struct Shop : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    // The comma operator loads the save first and then binds the reference. The world is declared
    // above, so it is already built when the load runs.
    SaveData& data = (SaveDataManager::LoadGameData(), SaveDataManager::Data());

    void Enter() {
        RegisterMenuScenes();
        w->LoadSceneNow("Shop");
        w.Frames(1);
    }
    ShopButtonConditionChecker& Offer(const std::string& name) {
        GameObject* o = w->Find(name);
        EXPECT_TRUE(o) << name;
        return *o->GetComponent<ShopButtonConditionChecker>();
    }
    Button& ButtonOf(const std::string& name) { return *Offer(name).GetButton(); }
    std::string Counter(const char* path) { return w->Find(path)->GetComponent<Text>()->text; }
};

TEST_F(Shop, EveryOfferPaysItsPriceAndGrantsItsGoods) {
    struct Case {
        const char* offer;
        int gold, cash, enchant;  // after the press, from 1000 gold and 1000 jewels
    } cases[] = {
        {"OfferEnchant1", 900, 1000, 1},   {"OfferEnchant3", 1000, 970, 3},
        {"OfferEnchant36", 1000, 700, 36}, {"OfferGold100", 1100, 990, 0},
        {"OfferGold600", 1600, 950, 0},    {"OfferGold1400", 2400, 900, 0},
    };
    Enter();
    // The balances are reset for each offer, so no row depends on the one before. OfferEnchant36,
    // for instance, takes 300 of the 1000 jewels, leaving 700, and raises the enchants from 0 to
    // 36.
    for (const Case& c : cases) {
        data.Gold = 1000;
        data.Cash = 1000;
        data.Enchant = 0;
        // The balances were written directly to the data, so the shop is told to judge again which
        // offers can be paid before one is pressed.
        ShopManager::Find()->Refresh();
        ASSERT_TRUE(ButtonOf(c.offer).Click()) << c.offer;
        EXPECT_EQ(data.Gold, c.gold) << c.offer;
        EXPECT_EQ(data.Cash, c.cash) << c.offer;
        EXPECT_EQ(data.Enchant, c.enchant) << c.offer;
    }
    // The text is taken from memory, then the save is loaded again and compared. A grant that was
    // credited but not stored would be missing after the load.
    std::string saved = SaveDataManager::ToJsonText(data);
    SaveDataManager::LoadGameData();
    EXPECT_EQ(SaveDataManager::ToJsonText(SaveDataManager::Data()), saved)
        << "every grant is saved";
}

TEST_F(Shop, AnOfferPricedAtExactlyTheJewelsHeldIsClickableAndDimsTheOthersOnceBought) {
    // Exactly the price of OfferGold1400. OfferEnchant36 costs 300 jewels and stays dimmed, and
    // OfferEnchant1 asks for 100 gold.
    data.Cash = 100;
    Enter();
    ASSERT_TRUE(ButtonOf("OfferGold1400").interactable);
    EXPECT_FALSE(ButtonOf("OfferEnchant36").interactable);
    EXPECT_FALSE(ButtonOf("OfferEnchant1").interactable) << "no gold yet";
    ASSERT_TRUE(ButtonOf("OfferGold1400").Click());
    EXPECT_EQ(data.Cash, 0);
    EXPECT_EQ(data.Gold, 1400);
    // With 0 jewels left, each offer priced in jewels is dimmed, the one just bought included. The
    // test calls no Refresh here, so the purchase itself has to update the buttons.
    for (const char* name :
         {"OfferEnchant3", "OfferEnchant36", "OfferGold100", "OfferGold600", "OfferGold1400"}) {
        EXPECT_FALSE(ButtonOf(name).interactable) << name;
        EXPECT_FLOAT_EQ(Offer(name).SpritePrice->color.a, 0.5f) << name;
    }
    EXPECT_TRUE(ButtonOf("OfferEnchant1").interactable) << "the gold just bought pays for it";
    EXPECT_FLOAT_EQ(Offer("OfferEnchant1").SpritePrice->color.a, 1);
    // A dimmed button refuses the click by returning false, and the gold stays as it was.
    EXPECT_FALSE(ButtonOf("OfferGold100").Click());
    EXPECT_EQ(data.Gold, 1400);
}

TEST_F(Shop, TheCountersCatchUpWhenTheCoinsArriveNotAtThePress) {
    data.Cash = 50;
    Enter();
    std::function<void()> arrive;
    // Keeps the callback instead of calling it, so the test decides when the coins arrive.
    ShopManager::Find()->CollectEffect = [&](ShopManager::Goods goods, int amount, GameObject* from,
                                             std::function<void()> done) {
        EXPECT_EQ(goods, ShopManager::Goods::Gold);
        EXPECT_EQ(amount, 600);
        EXPECT_EQ(from, &w->Find("OfferGold600")->GetComponent<Button>()->Owner());
        arrive = std::move(done);
    };
    ASSERT_TRUE(ButtonOf("OfferGold600").Click());
    // Some frames pass to show that the counters do not move by themselves. The jewel counter
    // waits too: the 50 are spent but still shown until the callback runs.
    w.Frames(3);
    EXPECT_EQ(data.Gold, 600) << "credited at once";
    EXPECT_EQ(Counter("TextGold"), "0");
    EXPECT_EQ(Counter("TextJewel"), "50");
    ASSERT_TRUE(arrive);
    arrive();
    EXPECT_EQ(Counter("TextGold"), "600");
    EXPECT_EQ(Counter("TextJewel"), "0");
}

TEST_F(Shop, TheFreeJewelVideoWaitsForTheTutorialThenCoolsDownForTenMinutes) {
    Enter();
    GameObject* free = w->Find("Shop")->Find("CanvasShop/OfferFreeJewels");
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->ActiveSelf()) << "hidden until the tutorial is finished";

    data.IsClearTutorial = true;
    // The scene is loaded again so that it starts with the tutorial finished. The offer must then
    // be looked up anew, as the old pointer belongs to the scene that was replaced.
    w->LoadSceneNow("Shop");
    w.Frames(1);
    free = w->Find("OfferFreeJewels");
    ASSERT_TRUE(free);
    Text* cool = free->Find("SpritePrice/TextCoolTime")->GetComponent<Text>();
    EXPECT_FALSE(cool->Owner().ActiveSelf());
    TestLogSink log;
    ASSERT_TRUE(free->GetComponent<Button>()->Click());
    EXPECT_TRUE(log.Contains("ShowRewardedVideo End"));
    EXPECT_EQ(data.Cash, 50);
    EXPECT_FLOAT_EQ(data.RVCoolTime, 600);
    // The button takes up the new cooldown in the next frame, so it is stepped before the second
    // click.
    w.Frames(1);
    EXPECT_FALSE(free->GetComponent<Button>()->Click()) << "cooling down";
    EXPECT_EQ(cool->text, "10:00");
    EXPECT_TRUE(cool->Owner().ActiveSelf());
    EXPECT_FALSE(free->Find("SpritePrice/TextFree")->ActiveSelf());

    // The time is cut to whole seconds, not rounded: 599.5 is 9 minutes and 59.5 seconds and shows
    // 09:59, and 59.9 shows 00:59 rather than 01:00.
    struct Case {
        float left;
        const char* shown;
    } cases[] = {{599.5f, "09:59"}, {59.9f, "00:59"}, {61, "01:01"}};
    for (const Case& c : cases) {
        data.RVCoolTime = c.left;
        w.Frames(1);
        EXPECT_EQ(cool->text, c.shown);
    }
    // The cooldown is over at exactly 0 and also below it, so a value that has run past the end
    // frees the button and hides the clock.
    for (float over : {0.0f, -3.0f}) {
        data.RVCoolTime = over;
        w.Frames(1);
        EXPECT_TRUE(free->GetComponent<Button>()->interactable) << over;
        EXPECT_TRUE(free->Find("SpritePrice/TextFree")->ActiveSelf());
        EXPECT_FALSE(cool->Owner().ActiveSelf());
    }
}

TEST_F(Shop, TheSceneFlowsJewelVideoCreditsThroughTheShopWhileItLives) {
    Enter();
    // Entering the shop has to set this hook, through which the video's jewels are credited.
    ASSERT_TRUE(ScreenHooks::Get(w.world()).buyCash);
    GameObject* from = w->Find("OfferGold100");
    SceneController::Find()->ShowRewardedVideo3(from);
    EXPECT_EQ(data.Cash, 50);
    // The shop now holds the object passed to the video, which shows that the credit went through
    // the shop and not straight to the save data.
    EXPECT_EQ(ShopManager::Find()->GeneratePosition, from);
    w->LoadSceneNow("Main");
    EXPECT_FALSE(ScreenHooks::Get(w.world()).buyCash) << "no hook into a shop that is gone";
}

}  // namespace
}  // namespace gv
