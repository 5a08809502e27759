// Tracking events and the buttons that send them; opening store and web addresses.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "service/CrossPromotion.h"
#include "service/CrossPromotionUIEventHandler.h"
#include "service/OrvaneLibrary.h"
#include "service/PlatformBridge.h"
#include "service/ServiceTestSupport.h"
#include "service/badge/Badge.h"
#include "service/event/ButtonEventBinder.h"
#include "service/event/InHouseTracker.h"

namespace gv::test {
namespace {

using namespace gv::Orvane;

// Drives the tracking components and address opening against fake ports, checking which requests
// are sent and which addresses are handed to the platform. Tests that send events store a UUID
// first, because an event without one is logged and not sent. Promotion details such as the store
// address and game id come from the shared PromotionData, so tests set them before they trigger or
// click. After triggering, a test steps frames and then compares FakeHttp's requested list or the
// bridge's opened list with the exact addresses expected.
TEST(Tracking, EventAddressesCarryTypeGameAndResourceId) {
    ServiceWorld sw;
    sw.prefs().SetString("orvaneUUID", "u-1");
    PromotionData::crossPromotionData().rId = 3;
    GameObject& o = sw.world().CreateObject("Trackers");
    auto& click = o.AddComponent<Orvane::Event::ClickTracker>();
    auto& expose = o.AddComponent<Orvane::Event::ExposeTracker>();
    click.trigger(PromotionType::BADGE, 42);
    expose.trigger(PromotionType::SLIDE, 7);
    sw.tw.Frames(2);
    // Click on badge 42 gives c/b/42 and expose on slide 7 gives e/s/7; rId 3 was set before both,
    // yet just the expose address carries it.
    EXPECT_EQ(sw.http->requested, (std::vector<std::string>{kHost + "/v3/l/17/u-1/c/b/42",
                                                            kHost + "/v3/l/17/u-1/e/s/7?rid=3"}));
}

TEST(Tracking, AdWatchesGoThroughTheBridge) {
    ServiceWorld sw;
    GameObject& o = sw.world().CreateObject("Bridge");
    o.AddComponent<Orvane::Event::TrackingEventBridge>();
    auto& tracker = o.AddComponent<Orvane::Event::OrvaneTracker>();
    TestLogSink log;
    tracker.triggerSeeAdsInterstitial();
    // The UUID is not stored yet, so this first call just logs; the list compared below holds two
    // addresses, not three.
    EXPECT_TRUE(log.Contains("[ORVANE] W : Can NOT trigger Event. UUID is NOT exist"));
    sw.prefs().SetString("orvaneUUID", "u-1");
    tracker.triggerSeeAdsInterstitial();
    tracker.triggerSeeAdsReward();
    // A quick second event does not cancel the first.
    sw.http->Hang(kHost);
    // With the host hanging, both requests are still pending here, and FakeHttp counts a cancel
    // only for a pending id, so a count of zero means something.
    sw.tw.Frames(2);
    EXPECT_EQ(sw.http->requested,
              (std::vector<std::string>{kHost + "/v3/l/17/u-1/ad/i", kHost + "/v3/l/17/u-1/ad/r"}));
    EXPECT_EQ(sw.http->cancelled, 0);
}

TEST(Tracking, ClicksOpenTheStoreEvenWithoutAnIdButSendNothing) {
    ServiceWorld sw;
    OrvaneLibrary lib = OrvaneLibrary::Build(sw.world());
    PromotionData::crossPromotionData().storeUrl = "market://details?id=com.orvane.other";
    PromotionData::crossPromotionData().gameId = 12;
    TestLogSink log;
    lib.root->GetComponent<CrossPromotionUIEventHandler>()->onImageTypeClick();
    sw.tw.Frames(2);
    // The market address reaches the bridge as a store page ending in the package id, although no
    // UUID is stored.
    EXPECT_EQ(sw.bridge->opened,
              std::vector<std::string>{PlatformBridge::STORE_PAGE + "com.orvane.other"});
    EXPECT_TRUE(sw.http->requested.empty());
    EXPECT_TRUE(log.Contains("[ORVANE] E : Can NOT send click event. UUID is NOT exist."));
}

TEST(Tracking, BindersConnectPromotionButtonsByType) {
    ServiceWorld sw;
    OrvaneLibrary lib = OrvaneLibrary::Build(sw.world());
    sw.prefs().SetString("orvaneUUID", "u-1");
    PromotionData::crossPromotionData().gameId = 12;
    PromotionData::crossPromotionData().storeUrl = "https://store.test/12";
    struct Case {
        PromotionType type;
        int listeners;
    } cases[] = {{PromotionType::IMAGE, 1}, {PromotionType::SLIDE, 1}, {PromotionType::BADGE, 0}};
    for (const Case& c : cases) {
        GameObject& b = sw.world().CreateObject("Bound");
        auto& button = b.AddComponent<Button>();
        auto binder = std::make_unique<Orvane::Event::CheckButtonEventBinder>();
        // The type is set before the binder joins the object, so the binder never sees the button
        // with a different type.
        binder->type = c.type;
        b.AddComponent(std::move(binder));
        // Listeners are counted after a frame, which gives the binder time to connect.
        sw.tw.Frames(1);
        EXPECT_EQ(static_cast<int>(button.onClick.ListenerCount()), c.listeners);
    }
    GameObject& x = sw.world().CreateObject("X");
    auto& close = x.AddComponent<Button>();
    x.AddComponent<Orvane::Event::XButtonEventBinder>();
    sw.tw.Frames(1);
    close.Click();
    EXPECT_EQ(lib.crossPromotion->state, CrossPromotion::Status::HIDE);
}

TEST(PlatformBridge, OnlyHttpsAndMarketAddressesAreOpened) {
    struct Case {
        std::string url;
        std::optional<std::string> opened;
    } cases[] = {
        {"https://store.test/a?b=c", "https://store.test/a?b=c"},
        {"market://details?id=com.x", PlatformBridge::STORE_PAGE + "com.x"},
        {"http://store.test/a", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"https://a.test/ x", std::nullopt},
        {"https://a.test/\n--flag", std::nullopt},
        {"", std::nullopt},
    };
    // An https address passes unchanged and a market one is rewritten to the store page; a space
    // or line break rejects even an https address.
    for (const Case& c : cases) EXPECT_EQ(PlatformBridge::SafeUri(c.url), c.opened) << c.url;
    ServiceWorld sw;
    EXPECT_FALSE(PlatformBridge::OpenUrl("intent://evil"));
    EXPECT_TRUE(PlatformBridge::OpenUrl("https://store.test/a"));
    // The single entry shows that the refused intent address never got as far as the bridge.
    EXPECT_EQ(sw.bridge->opened, std::vector<std::string>{"https://store.test/a"});
}

}  // namespace
}  // namespace gv::test
