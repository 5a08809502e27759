// The ad manager against a recording SDK and the desktop house-card SDK.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "integration/AdManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/adsdk/HouseAdSdk.h"
#include "service/CrossPromotion.h"
#include "service/Interstitial.h"
#include "service/OrvaneLibrary.h"
#include "service/ServiceTestSupport.h"
#include "service/event/InHouseTracker.h"

namespace gv::test {
namespace {

// Writes each SDK call as a short tag into one list, so a test can compare both order and count.
// Answers go the other way as notices that wait in a queue until TakeNotices collects them, so a
// test can play the SDK's part by queueing its own.
class RecordingSdk : public IAdSdk {
  public:
    std::vector<std::string> calls;
    std::vector<AdNotice> queued;
    // While set, each interstitial request queues its own failure, which keeps the retry loop
    // going.
    bool failInterstitials = false;
    void Initialize(const AdSdkConfiguration& c) override {
        calls.push_back("init:" + c.adUnitId + ":" + std::to_string(c.networks.size()));
        // The answer is queued, not given inside the call, so the manager hears of it when it next
        // takes notices.
        queued.push_back({AdNotice::Kind::SdkInitialized, "", "", "", 0, 0});
    }
    // With no consent needed, startup goes straight on. A "consent" tag in the list would show
    // that the dialog was loaded anyway.
    bool ShouldShowConsentDialog() override { return false; }
    void LoadConsentDialog() override { calls.push_back("consent"); }
    void ShowConsentDialog() override {}
    void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>&) override {
        calls.push_back("plugins:is");
    }
    void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>&) override {
        calls.push_back("plugins:rv");
    }
    void RequestInterstitialAd(const std::string& unit, const std::string&,
                               const std::string&) override {
        calls.push_back("request:is");
        if (failInterstitials)
            queued.push_back({AdNotice::Kind::InterstitialFailed, unit, "no fill", "", 0, 0});
    }
    void RequestRewardedVideo(const std::string&, const std::string&, const std::string&,
                              double lat, double lon, const std::string&) override {
        // The casts drop the decimals that to_string adds to a double, so the tag reads
        // "99999,99999".
        calls.push_back("request:rv:" + std::to_string(static_cast<int>(lat)) + "," +
                        std::to_string(static_cast<int>(lon)));
    }
    void ShowInterstitialAd(const std::string&) override { calls.push_back("show:is"); }
    // A video is reported ready at any time, so a show never has to wait for a load here.
    bool HasRewardedVideo(const std::string&) override { return true; }
    void ShowRewardedVideo(const std::string&, const std::string&) override {
        calls.push_back("show:rv");
    }
    void CreateBanner(const std::string&) override { calls.push_back("banner:create"); }
    void ShowBanner(const std::string&, bool v) override {
        calls.push_back(v ? "banner:show" : "banner:hide");
    }
    std::vector<AdNotice> TakeNotices() override {
        std::vector<AdNotice> out;
        // The swap empties the queue, so a notice is delivered once. Whatever is queued while
        // these are handled waits for the next call.
        out.swap(queued);
        return out;
    }
    // Compares whole tags: "request:rv" alone would not match a tag with coordinates.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// Sets up a manager on the recording SDK and collects its analytics events as "first_second"
// strings. The world owns the SDK; sdk is just a view of it.
struct Ads {
    ServiceWorld sw;
    RecordingSdk* sdk;
    std::vector<std::string> events;
    AdManager* ads;
    Ads() {
        sdk = &static_cast<RecordingSdk&>(
            sw.world().SetPort<IAdSdk>(std::make_unique<RecordingSdk>()));
        // The recorder is in place before the manager is first asked for, so the startup calls
        // land in it.
        ads = AdManager::Instance();
        // The listener keeps this, so an Ads object must not be copied or moved.
        ads->onAnalyticsEvent.AddListener(
            [this](const std::string& m, const std::string& s) { events.push_back(m + "_" + s); });
        // Two frames are enough for the startup sequence, so each test begins with one request of
        // each ad type already counted.
        sw.tw.Frames(2);
    }
    // Just queues the notice; nothing reacts until a frame is stepped. The interstitial unit is
    // used for the video kinds as well.
    void Notice(AdNotice::Kind kind) {
        sdk->queued.push_back({kind, AdManager::interstitialAdUnits().front(), "", "", 0, 0});
    }
};

TEST(AdManager, StartsOnceAndKeepsOneOfEachRequested) {
    Ads a;
    EXPECT_EQ(a.sdk->calls,
              (std::vector<std::string>{"init:" + AdManager::rewardedVideoAdUnits().front() + ":5",
                                        "plugins:is", "plugins:rv", "request:is",
                                        "request:rv:99999,99999"}));
    EXPECT_TRUE(a.ads->Owner().GetComponent<Orvane::Event::OrvaneTracker>());
    // The two interstitial notices raise that count from 1 to 3. The four video notices raise
    // theirs from 1 to 4, so one of them leads to no new request.
    for (auto kind :
         {AdNotice::Kind::InterstitialDismissed, AdNotice::Kind::InterstitialExpired,
          AdNotice::Kind::RewardedVideoShown, AdNotice::Kind::RewardedVideoClosed,
          AdNotice::Kind::RewardedVideoExpired, AdNotice::Kind::RewardedVideoFailedToPlay})
        a.Notice(kind);
    a.sw.tw.Frames(1);
    EXPECT_EQ(a.sdk->Count("request:is"), 3);
    EXPECT_EQ(a.sdk->Count("request:rv:99999,99999"), 4);
    // A second manager destroys itself; the first stays the instance.
    GameObject& other = a.sw.world().CreateObject("Other");
    // This object is gone after the next frame, so the reference must not be used later; the check
    // looks it up by name.
    other.AddComponent<AdManager>();
    a.sw.tw.Frames(1);
    EXPECT_EQ(AdManager::Instance(), a.ads);
    EXPECT_FALSE(a.sw.world().Find("Other"));
    EXPECT_EQ(a.sdk->Count("plugins:is"), 1);
}

TEST(AdManager, FailedLoadsRetryAfterSevenRealSeconds) {
    Ads a;
    a.sdk->failInterstitials = true;
    a.sw.world().GetTime().timeScale = 0;  // real time, not game time
    a.Notice(AdNotice::Kind::InterstitialFailed);
    a.sw.tw.Frames(1);
    // The first frame takes the failure and starts the wait. 418 further frames fall just short of
    // seven seconds at 60 a second, and two more reach 420.
    a.sw.tw.Frames(60 * 7 - 2);
    EXPECT_EQ(a.sdk->Count("request:is"), 1);
    a.sw.tw.Frames(2);
    EXPECT_EQ(a.sdk->Count("request:is"), 2);  // it failed again
    // One frame more than seven seconds, because the new failure was queued during the request and
    // is taken a frame later.
    a.sw.tw.Frames(60 * 7 + 1);
    EXPECT_EQ(a.sdk->Count("request:is"), 3);
}

TEST(AdManager, InterstitialsFollowThePacingAndAlwaysSendTheirEvents) {
    Ads a;
    Orvane::OrvaneLibrary lib = Orvane::OrvaneLibrary::Build(a.sw.world());
    a.sw.tw.Frames(1);
    lib.crossPromotion->interstitial->SetInterval(30);
    // The clock is set by hand to pass the 30 second interval without stepping frames. At 10
    // nothing is shown and no event is sent; at 40 the ad is shown.
    a.sw.world().GetTime().realtimeSinceStartup = 10;
    a.ads->ShowInterstitialAd();
    EXPECT_EQ(a.sdk->Count("show:is"), 0);
    EXPECT_TRUE(a.events.empty());
    a.sw.world().GetTime().realtimeSinceStartup = 40;
    a.ads->ShowInterstitialAd();
    EXPECT_EQ(a.sdk->Count("show:is"), 1);
    EXPECT_EQ(a.events, (std::vector<std::string>{"ads_watchis", "ads_watchad"}));
    // The clock is stamped only by the shown notice.
    EXPECT_TRUE(Orvane::CrossPromotion::isInterstitialShowable());
    a.Notice(AdNotice::Kind::InterstitialShown);
    a.sw.tw.Frames(1);
    // The stamp is now about 40, so the next interstitial has to wait until about 70.
    EXPECT_FALSE(Orvane::CrossPromotion::isInterstitialShowable());
}

TEST(AdManager, RewardsArePaidOnlyWhenTheSdkGrantsThemAndTheThirdIsReportedOnce) {
    Ads a;
    int paid = 0;
    // Shown through the SDK; nothing is paid at the show.
    a.ads->ShowRewardedVideo(nullptr, [&] { ++paid; });
    EXPECT_EQ(a.sdk->Count("show:rv"), 1);
    EXPECT_EQ(paid, 0);
    int watched = 0;
    a.ads->onUserWatchedRV.AddListener([&] { ++watched; });
    // The grant comes before the close, the order in which a fully watched video pays. Both are
    // handled in the same frame.
    a.Notice(AdNotice::Kind::RewardedVideoReceivedReward);
    a.Notice(AdNotice::Kind::RewardedVideoClosed);
    a.sw.tw.Frames(1);
    EXPECT_EQ(paid, 1);
    // Closed early: the SDK grants nothing and the action never runs.
    a.ads->ShowRewardedVideo(nullptr, [&] { ++paid; });
    // A close without a grant drops the waiting action, so the late grant below has nothing to
    // pay.
    a.Notice(AdNotice::Kind::RewardedVideoClosed);
    a.sw.tw.Frames(1);
    a.Notice(AdNotice::Kind::RewardedVideoReceivedReward);  // a later grant pays no stale action
    a.sw.tw.Frames(1);
    EXPECT_EQ(paid, 1);
    // These are the third and fourth grants. They pay nothing, as no action waits, yet they count
    // as watched; the third sends the "3times" event.
    for (int i = 0; i < 2; ++i) a.Notice(AdNotice::Kind::RewardedVideoReceivedReward);
    a.sw.tw.Frames(1);
    EXPECT_EQ(watched, 4);
    EXPECT_EQ(SaveDataManager::Data().RVWatchCount, 4);
    EXPECT_EQ(std::count(a.events.begin(), a.events.end(), "ads_watchrv_3times"), 1);
    EXPECT_EQ(std::count(a.events.begin(), a.events.end(), "ads_watchrv"), 4);
    // The scene flow's fetch calls reach the SDK.
    int is = a.sdk->Count("request:is"), rv = a.sdk->Count("request:rv:99999,99999");
    a.ads->RequestIS();
    a.ads->RequestRV();
    EXPECT_EQ(a.sdk->Count("request:is"), is + 1);
    EXPECT_EQ(a.sdk->Count("request:rv:99999,99999"), rv + 1);
}

TEST(AdManager, BannerShowsOnceTheSdkHasOne) {
    Ads a;
    a.ads->ShowBanner();
    // The SDK has no banner yet, so this hide must not reach it: the single "banner:hide" counted
    // below comes from the load.
    a.ads->HideBanner();
    a.sdk->queued.push_back(
        {AdNotice::Kind::BannerLoaded, AdManager::bannerAdUnits().front(), "", "", 0, 50});
    a.sw.tw.Frames(1);
    a.ads->ShowBanner();
    EXPECT_EQ(a.sdk->calls.back(), "banner:show");
    EXPECT_EQ(a.sdk->Count("banner:create"), 1);
    EXPECT_EQ(a.sdk->Count("banner:hide"), 1);  // hidden on load: it was not wanted then
}

TEST(HouseAdSdk, InterstitialIsAHouseCardClosedByItsButton) {
    ServiceWorld sw;
    auto& sdk = static_cast<HouseAdSdk&>(
        sw.world().SetPort<IAdSdk>(std::make_unique<HouseAdSdk>(sw.world())));
    sdk.FailLoads(false);
    AdManager* ads = AdManager::Instance();
    sw.tw.Frames(3);
    ads->ShowInterstitialAd();
    sw.tw.Frames(1);
    ASSERT_TRUE(sdk.Card());
    // Read after the card is up, so the one extra request can only come from closing it.
    int before = sdk.RequestCount();
    sdk.Card()->Find("Close")->GetComponent<Button>()->Click();
    sw.tw.Frames(2);
    EXPECT_FALSE(sdk.Card());
    EXPECT_EQ(sdk.RequestCount(), before + 1);  // a new card is requested
    EXPECT_EQ(sdk.Card(), nullptr);
    // Escape closes a card too, and leaves the press to nothing else.
    sw.tw.Frames(1);
    ads->ShowInterstitialAd();
    sw.tw.Frames(1);
    ASSERT_TRUE(sdk.Card());
    // The key press is queued and takes effect in the frames that follow.
    sw.world().PushInput({InputEvent::Kind::KeyDown, Key::Escape, 0, {}});
    sw.tw.Frames(2);
    EXPECT_FALSE(sdk.Card());
    // The consent screen is shown once and remembered.
    GameObject* consent = sw.world().Find("@AdConsent");
    ASSERT_TRUE(consent);
    // The consent screen has been up since startup and blocked neither card. Its button must make
    // the SDK stop asking.
    consent->Find("Panel/OK")->GetComponent<Button>()->Click();
    sw.tw.Frames(1);
    EXPECT_FALSE(sdk.ShouldShowConsentDialog());
}

TEST(HouseAdSdk, AVideoPaysWhenWatchedToItsEndAndNothingWhenClosedEarly) {
    ServiceWorld sw;
    auto& sdk = static_cast<HouseAdSdk&>(
        sw.world().SetPort<IAdSdk>(std::make_unique<HouseAdSdk>(sw.world())));
    // Shortened before the video starts, so 120 frames play it to the end.
    sdk.videoSeconds = 2;
    AdManager* ads = AdManager::Instance();
    sw.tw.Frames(3);
    int paid = 0;
    ads->ShowRewardedVideo(nullptr, [&] { ++paid; });
    sw.tw.Frames(1);
    ASSERT_TRUE(sdk.Card());
    sw.tw.Frames(60);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(sdk.Card());  // still playing after one second
    // 131 frames have now passed since the show, more than the two seconds, and the card closes
    // without a click.
    sw.tw.Frames(70);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(sdk.Card());
    EXPECT_EQ(SaveDataManager::Data().RVWatchCount, 1);

    sw.tw.Frames(2);  // the next video is loaded after the close
    ads->ShowRewardedVideo(nullptr, [&] { ++paid; });
    sw.tw.Frames(30);
    ASSERT_TRUE(sdk.Card());
    sdk.Card()->Find("Close")->GetComponent<Button>()->Click();
    // Far beyond the video's end, so a timer that went on after the close would have paid by now.
    sw.tw.Frames(200);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(SaveDataManager::Data().RVWatchCount, 1);
}

}  // namespace
}  // namespace gv::test
