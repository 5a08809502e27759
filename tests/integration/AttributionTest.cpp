// Analytics events reach the desktop attribution log as one JSON line each, named as sent.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Settings.h"
#include "generation/BalanceManager.h"
#include "integration/AdManager.h"
#include "persistence/SaveDataManager.h"
#include "screens/SceneController.h"
#include "integration/AttributionInit.h"
#include "platform/attribution/JsonlAttributionSdk.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Returns the event names in file order, or an empty list when the log doesn't exist yet. A line
// that isn't JSON or has no "event" throws, which fails the test.
std::vector<std::string> Events(IFiles& files) {
    std::vector<std::string> events;
    std::istringstream lines(files.Read("analytics.jsonl").value_or(""));
    for (std::string line; std::getline(lines, line);)
        events.push_back(Json::parse(line).at("event").get<std::string>());
    return events;
}

TEST(Attribution, EventsAreNamedFromTheirPairAndAppendedInOrder) {
    test::TestWorld w(1, test::GameLibrary());
    // The port is set before AttributionInit is created, so the component finds this SDK when it
    // starts in the first frame.
    auto& sdk = w->SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(*w->Files(), w->Clock()));
    auto& attribution = w->CreateObject("AttributionInit").AddComponent<AttributionInit>();
    w.Frames(1);
    EXPECT_TRUE(static_cast<JsonlAttributionSdk&>(sdk).Started());
    attribution.SendMessage_Attribution("stage", "clear_1");
    // Going through Instance() must reach the same log. Pairs are joined by underscores behind one
    // prefix, so "stage_over" and "17" end in "stage_over_17"; SendEvent takes a single name and
    // puts a different prefix before it.
    AttributionInit::Instance()->SendMessage_Attribution("stage_over", "17");
    attribution.SendEvent("boot");
    EXPECT_EQ(Events(*w->Files()),
              (std::vector<std::string>{"hexwarden_stage_clear_1", "hexwarden_stage_over_17", "saltmoor_boot"}));
    std::string log = w->Files()->Read("analytics.jsonl").value_or("");
    std::string key = Settings::Of(w.world()).Get("attributionDevKey");
    // Has to come first: an empty key would be found at position 0 of the log and say nothing
    // about the real one.
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(log.find(key), std::string::npos)
        << "the developer key never reaches the file";
}

TEST(Settings, EnvironmentVariablesOverrideTheFile) {
    // Each capital starts a new word, the words are joined by underscores in upper case, and a
    // fixed prefix goes in front: "saveKey" ends in SAVE_KEY.
    EXPECT_EQ(Settings::EnvironmentName("saveKey"), "GLOOMVAULT_SAVE_KEY");
    EXPECT_EQ(Settings::EnvironmentName("attributionDevKey"), "GLOOMVAULT_ATTRIBUTION_DEV_KEY");
    test::TestWorld w(1, test::GameLibrary());
    Settings& settings = Settings::Of(w.world());
    EXPECT_EQ(settings.Get("applicationId"), "com.orvane.gloomvault");
    // Set after the first Get, so this also shows that Get looks at the environment on each call
    // and keeps no earlier answer.
    setenv("GLOOMVAULT_APPLICATION_ID", "com.example.other", 1);
    EXPECT_EQ(settings.Get("applicationId"), "com.example.other");
    // The environment belongs to the whole test process, so the variable must be removed or later
    // tests would read it.
    unsetenv("GLOOMVAULT_APPLICATION_ID");
    EXPECT_EQ(settings.Get("missing", "fallback"), "fallback");
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// A granted video reward sends its events in order, and the next interstitial is skipped once.
TEST(Attribution, AGrantedRewardSendsItsEventsInOrderAndSkipsOneInterstitial) {
    test::TestWorld w(1, test::GameLibrary());
    w->SetPort<IAttributionSdk>(std::make_unique<JsonlAttributionSdk>(*w->Files(), w->Clock()));
    w->CreateObject("AttributionInit").AddComponent<AttributionInit>();
    auto& balance = w->CreateObject("BalanceManager").AddComponent<BalanceManager>();
    auto& ads = w->CreateObject("AdManager").AddComponent<AdManager>();
    auto& controller = w->CreateObject("SceneController").AddComponent<SceneController>();
    // Two videos already watched make this grant the third, which adds the "3times" event ahead of
    // the usual two.
    SaveDataManager::Data().RVWatchCount = 2;
    AdNotice granted;
    granted.kind = AdNotice::Kind::RewardedVideoReceivedReward;
    // Handed over directly, so no SDK and no frame is needed for the events to be written.
    ads.HandleNotice(granted);
    EXPECT_EQ(Events(*w->Files()), (std::vector<std::string>{"hexwarden_ads_watchrv_3times",
                                                             "hexwarden_ads_watchrv",
                                                             "hexwarden_ads_watchad"}));
    EXPECT_TRUE(balance.IsUserWatchedRV);
    // The first interstitial after a reward is swallowed: the flag is cleared and the log stays at
    // three events.
    controller.ShowIS();
    EXPECT_FALSE(balance.IsUserWatchedRV) << "the watched video used up the skip";
    EXPECT_EQ(Events(*w->Files()).size(), 3u) << "no interstitial after a watched video";
}

}  // namespace
}  // namespace gv
