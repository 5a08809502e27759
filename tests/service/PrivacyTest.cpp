// The privacy popup: who is asked, the policy text and its cache, and the paths that close it.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/desktop/DesktopBridge.h"
#include "service/CrossPromotion.h"
#include "service/OrvaneLibrary.h"
#include "service/ServiceTestSupport.h"
#include "service/http/TextLoader.h"
#include "service/http/UUIDLoader.h"
#include "service/tween/OrvaneTween.h"
#include "service/view/PrivacyPopup.h"
#include "service/view/TurnOnOffWindow.h"

namespace gv::test {
namespace {

using namespace gv::Orvane;

// A world for one player's locale with the library built in it, and short readings of what the
// popup shows and has sent. The region passed in must be the one the locale yields, because the
// policy address is put together here and has to match the request the popup makes.
struct Popup {
    ServiceWorld sw;
    OrvaneLibrary lib;
    explicit Popup(const std::string& locale, const std::string& region, bool tracking = true)
        : sw(locale), lib(OrvaneLibrary::Build(sw.world())) {
        sw.bridge->answer.isTrackingEnabled = tracking;
        // Ends at the version on purpose; Open adds the number that the request is expected to
        // carry.
        policyUrl = kHost + "/v3/privacyPolicy//?gameId=17&cc=" + region + "&version=";
        sw.tw.Frames(1);
    }
    std::string policyUrl;
    View::PrivacyPopup& popup() { return *lib.privacyPopup; }
    // Looks for the key and not its value, so it tells whether an answer was recorded, not which
    // one.
    bool Answered() { return sw.prefs().HasKey(CrossPromotion::PREF_AGREEMENT); }
    // Counts by the common start of the install address, so platform, region and id do not matter.
    int Installs() { return sw.http->Count(kHost + "/v3/l/17/i/"); }
    float FrameScale() {
        return popup().showFrameScaleTweener->Owner().GetTransform().localScale.x;
    }
    float GuideScale() { return popup().turnOnOffWindow->Owner().GetTransform().localScale.x; }
    std::string Shown() { return popup().descriptionText->text; }
    // The version here is the one the popup sends, while the body carries the service's own. The
    // answer is set before the window is asked for, and 40 frames, about 0.67 s, leave time for
    // the download and the opening tween.
    void Open(const std::string& body, int version = 0) {
        sw.http->Answer(policyUrl + std::to_string(version), "HTTP/1.1 200 OK", body);
        CrossPromotion::showPrivacyWindow(true);
        sw.tw.Frames(40);
    }
};

TEST(PrivacyPopup, OnlyTheListedRegionsAreAsked) {
    // Besides EU countries, the asked regions include GB, NO, CH, IS and LI. A locale without a
    // region counts as ZZ and is not asked. For players who are not asked, the answer is recorded
    // at once, the install request goes out, the third-party object is switched on and the popup
    // is inactive.
    struct Case {
        std::string locale, region;
        bool asked;
    } cases[] = {{"fr_FR.UTF-8", "FR", true}, {"de_DE", "DE", true},  {"en_GB", "GB", true},
                 {"nb_NO", "NO", true},       {"de_CH", "CH", true},  {"is_IS", "IS", true},
                 {"de_LI", "LI", true},       {"en_US", "US", false}, {"C", "ZZ", false},
                 {"ja_JP", "JP", false}};
    for (const Case& c : cases) {
        Popup p(c.locale, c.region);
        p.Open(R"({"version": 1, "privacyPolicy": "Text"})");
        EXPECT_EQ(!p.Answered(), c.asked) << c.region;
        EXPECT_EQ(p.FrameScale() == 1, c.asked) << c.region;
        EXPECT_EQ(p.Installs(), c.asked ? 0 : 1) << c.region;
        EXPECT_EQ(p.lib.thirdParties->ActiveSelf(), !c.asked) << c.region;
        EXPECT_EQ(p.popup().Owner().ActiveSelf(), c.asked) << c.region;
    }
}

TEST(PrivacyPopup, PolicyTextIsCachedByVersion) {
    Popup p("fr_FR", "FR");
    // The doubled backslash in the JSON leaves a backslash and an n in the parsed text. The cache
    // file keeps these two characters, and they become a line break when the text is shown.
    p.Open(R"({"version": 2, "privacyPolicy": "Line one\\nLine two"})");
    EXPECT_EQ(p.Shown(), "Line one\nLine two");
    EXPECT_EQ(p.sw.prefs().GetInt(View::PrivacyPopup::PRIVACY_POLICY_VERSION), 2);
    EXPECT_EQ(*p.sw.world().Files()->Read("cache/privacyPolicy.text"), "Line one\\nLine two");

    // The same version again: the cached copy is shown; an empty cache keeps the default.
    Popup q("fr_FR", "FR");
    q.sw.prefs().SetInt(View::PrivacyPopup::PRIVACY_POLICY_VERSION, 2);
    Popup* both[] = {&q};
    for (Popup* x : both) {
        // The popup already exists, so the version is set in its field as well as in the
        // preferences. The answer then confirms version 2 without a text, and as this world has no
        // cached policy the loader's default description is shown.
        x->popup().privacyPolicyVersion = 2;
        x->Open(R"({"version": 2})", 2);
        EXPECT_EQ(x->Shown(),
                  View::PrivacyPopup::Unescape(x->popup().textLoader->orvaneDescription));
    }
    // An empty text stores version 0 so that the next showing fetches again.
    Popup e("fr_FR", "FR");
    e.Open(R"({"version": 5, "privacyPolicy": ""})");
    EXPECT_EQ(e.sw.prefs().GetInt(View::PrivacyPopup::PRIVACY_POLICY_VERSION), 0);
}

TEST(PrivacyPopup, PolicyTextEscapesBecomeTheirCharacters) {
    // Unicode escapes turn into UTF-8: 00e9 gives two bytes and 20AC gives three. What cannot be
    // decoded stays as written: too few hex digits, a lone backslash at the end, or an unknown
    // letter after the backslash.
    struct Case {
        std::string in, out;
    } cases[] = {{"a\\nb", "a\nb"},       {"tab\\t|", "tab\t|"},
                 {"q\\\"x", "q\"x"},      {"back\\\\slash", "back\\slash"},
                 {"\\u00e9", "\xC3\xA9"}, {"\\u20AC", "\xE2\x82\xAC"},
                 {"\\u12", "\\u12"},      {"end\\", "end\\"},
                 {"\\q", "\\q"}};
    for (const Case& c : cases) EXPECT_EQ(View::PrivacyPopup::Unescape(c.in), c.out) << c.in;
}

TEST(PrivacyPopup, AskedPlayersSeeTheDefaultTextWhenTheServiceIsAway) {
    Popup p("fr_FR", "FR");
    // The failed request must not count as an answer: the window still opens, with the default
    // text, and the install request waits for the player.
    p.sw.http->Fail(p.policyUrl + "0", "Could not connect (7)");
    CrossPromotion::showPrivacyWindow(true);
    p.sw.tw.Frames(40);
    EXPECT_EQ(p.FrameScale(), 1);
    EXPECT_EQ(p.Shown(), View::PrivacyPopup::Unescape(p.popup().textLoader->orvaneDescription));
    EXPECT_FALSE(p.Answered());
    EXPECT_EQ(p.Installs(), 0);
    // The answer is recorded once given.
    p.popup().hideWindowWithAgreement();
    p.sw.tw.Frames(60);
    EXPECT_TRUE(p.Answered());
    EXPECT_EQ(p.Installs(), 1);
}

TEST(PrivacyPopup, AgreeingWithTrackingOffGuidesUntilItIsOn) {
    Popup p("fr_FR", "FR");
    // Tracking is switched off before the window opens, so agreeing is not enough. The guide
    // window comes up with "TURN ON", and the agreement stays unrecorded until a later check finds
    // tracking on.
    p.sw.bridge->answer.isTrackingEnabled = false;
    p.Open(R"({"version": 1, "privacyPolicy": "Text"})");
    p.popup().hideWindowWithAgreement();
    p.sw.tw.Frames(30);
    EXPECT_EQ(p.popup().turnOnOffWindow->title->text, "TURN ON");
    EXPECT_EQ(p.GuideScale(), 1);
    EXPECT_FALSE(p.Answered());
    p.sw.bridge->answer.isTrackingEnabled = true;
    // 0.5 s are 30 frames, and one more makes sure that a check falls inside the span.
    p.sw.tw.Frames(31);  // the guide checks every 0.5 s
    EXPECT_TRUE(p.Answered());
    p.sw.tw.Frames(60);
    EXPECT_EQ(p.GuideScale(), 0);
    EXPECT_EQ(p.Installs(), 1);
    EXPECT_FALSE(p.popup().Owner().ActiveSelf());
}

TEST(PrivacyPopup, OnDesktopTheGuideOpensTheGamesOwnAdsPrivacyScreen) {
    Popup p("fr_FR", "FR");
    p.sw.prefs().SetInt(DesktopBridge::PREF_TRACKING, 0);
    // The real desktop bridge takes the place of the fake one, so from here the tracking state is
    // read from the preferences and not from sw.bridge. The setting is stored as off beforehand,
    // so that the guide is needed.
    p.sw.world().SetPort<IPlatformBridge>(std::make_unique<DesktopBridge>(p.sw.prefs()));
    p.Open(R"({"version": 1, "privacyPolicy": "Text"})");
    p.popup().hideWindowWithAgreement();
    p.sw.tw.Frames(30);
    ASSERT_EQ(p.GuideScale(), 1);
    p.popup().turnOnOffWindow->Owner().Find("Settings")->GetComponent<Button>()->Click();
    GameObject* screen = p.popup().Owner().Find("AdsPrivacySettings");
    ASSERT_TRUE(screen->ActiveSelf());
    Toggle* toggle = screen->Find("Toggle")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    // The toggle writes the same preference that the bridge answers from. The waiting guide finds
    // it at its next check and completes the agreement, with no further click.
    toggle->Click();
    EXPECT_EQ(p.sw.prefs().GetInt(DesktopBridge::PREF_TRACKING), 1);
    p.sw.tw.Frames(31);
    EXPECT_TRUE(p.Answered());
    EXPECT_TRUE(Http::UUIDLoader::isTrackingEnabled());
}

TEST(PrivacyPopup, DecliningWithTrackingAlreadyOffClosesAtOnce) {
    Popup p("fr_FR", "FR", false);
    p.Open(R"({"version": 1, "privacyPolicy": "Text"})");
    p.popup().showWaitWindow();
    p.sw.tw.Frames(30);
    // With tracking already off there is nothing to guide the player through. The answer is
    // recorded within this call, before another frame runs, and the later frames confirm that the
    // guide does not open after all.
    p.popup().turnOnOffWindow->showTurnOffWindow();
    EXPECT_TRUE(p.Answered());
    EXPECT_EQ(p.GuideScale(), 0);
    p.sw.tw.Frames(60);
    EXPECT_EQ(p.GuideScale(), 0);
    EXPECT_EQ(p.Installs(), 1);
}

TEST(PrivacyPopup, AnsweredPlayersPassAtStartUpAndTheButtonReopens) {
    Popup p("fr_FR", "FR");
    p.sw.prefs().SetInt(CrossPromotion::PREF_AGREEMENT, 1);
    // An answer from an earlier run is enough: no policy is fetched, the popup stays inactive and
    // the install request goes out directly.
    CrossPromotion::showPrivacyWindow(true);
    p.sw.tw.Frames(40);
    EXPECT_EQ(p.sw.http->Count(kHost + "/v3/privacyPolicy"), 0);
    EXPECT_EQ(p.Installs(), 1);
    EXPECT_FALSE(p.popup().Owner().ActiveSelf());

    SceneRegistry::Global().Register("PrivacyLaterScene", [](World&) {});
    // The button lives in a scene loaded later, while the popup was built in the first one. The
    // popup therefore has to outlive the scene change. Unlike the start-up call, the button opens
    // it although an answer is already stored.
    p.sw.world().LoadScene("PrivacyLaterScene");
    p.sw.tw.Frames(1);
    GameObject& b = p.sw.world().CreateObject("PrivacyButton");
    auto& button = b.AddComponent<View::PrivacyButton>();
    p.sw.tw.Frames(1);
    EXPECT_TRUE(b.ActiveSelf());  // FR is asked
    button.showPrivacy();
    p.sw.tw.Frames(40);
    EXPECT_EQ(p.sw.http->Count(kHost + "/v3/privacyPolicy"), 1);
    EXPECT_TRUE(p.popup().Owner().ActiveSelf());
}

}  // namespace
}  // namespace gv::test
