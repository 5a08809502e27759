// The promotion's life from access data to screen, the queue, scenes, slides, pacing, the
// forced-update popup and the frame-rate guard.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "service/AppScreen.h"
#include "service/CrossPromotion.h"
#include "service/ForceUpdate.h"
#include "service/ImageTool.h"
#include "service/Interstitial.h"
#include "service/OrvaneLibrary.h"
#include "service/ServiceTestSupport.h"
#include "service/SessionLifeCycle.h"
#include "service/http/TextureLoader.h"
#include "service/tween/OrvaneTween.h"
#include "service/view/SlideViews.h"

namespace gv::test {
namespace {

using namespace gv::Orvane;

// Builds the body of an access answer with the given number of picture addresses, numbered from
// pic0. Zero pictures give an empty list. The extra text is placed after the cp object and inside
// the outer braces, so it has to begin with a comma, as the force-update cases do.
std::string Access(const std::string& type, int pictures, const std::string& extra = "") {
    std::string urls;
    for (int i = 0; i < pictures; ++i)
        urls += (i ? ",\"" : "\"") + kHost + "/p/pic" + std::to_string(i) + "\"";
    return R"({"cp": {"gameId": 12, "type": ")" + type + R"(", "resourceUrls": [)" + urls +
           R"(], "storeUrl": "https://store.test/12", "rid": 7})" + extra + "}";
}

// A world with the library built in it and the access answer prepared. The world is declared
// before the library because the library is built from it. The session does not start by itself,
// so a test can first queue requests, add listeners or hold back answers, and then call
// StartSession.
struct Promotion {
    ServiceWorld sw;
    OrvaneLibrary lib;
    std::string accessUrl;
    // This picture count says how many addresses get an answer, apart from how many the body
    // lists. A body that lists one picture with a count of 0 therefore gives a failed download.
    explicit Promotion(const std::string& body, int pictures = 0)
        : lib(OrvaneLibrary::Build(sw.world())) {
        accessUrl = StoreUuidAndAccessUrl(sw);
        sw.http->Answer(accessUrl, "HTTP/1.1 200 OK", body);
        for (int i = 0; i < pictures; ++i)
            sw.http->Answer(kHost + "/p/pic" + std::to_string(i), "HTTP/1.1 200 OK", TinyPng());
        sw.tw.Frames(1);
    }
    CrossPromotion& cp() { return *lib.crossPromotion; }
    void StartSession() { SessionLifeCycle::initializeCrossPromotionSession(); }
};

TEST(CrossPromotion, LoadsPicturesThenShowsOnceAndToldTheQueueInOrder) {
    Promotion p(Access("image", 1), 1);
    std::vector<std::string> told;
    // Showing is asked for before the data exists. The request waits in the queue and runs once
    // loading has succeeded, which is why the state below reaches SHOW without a direct call to
    // show.
    CrossPromotion::addShowAdsToQueue();
    p.cp().onLoadData.AddListener(
        [&](bool ok) { told.push_back(ok ? "second:true" : "second:false"); });
    p.StartSession();
    ASSERT_TRUE(
        p.sw.tw.StepUntil([&] { return p.cp().state == CrossPromotion::Status::SHOW; }, 60));
    EXPECT_EQ(told, std::vector<std::string>{"second:true"});
    EXPECT_TRUE(p.sw.world().Files()->Exists("cache/" + ImageTool::CacheNameOf(kHost + "/p/pic0") + ".png"));
    p.sw.tw.Frames(3);
    // Being shown is reported to the service once, with the gameId 12 and rid 7 from the access
    // body, and the extra frames must not repeat it.
    EXPECT_EQ(p.sw.http->Count(kHost + "/v3/l/17/u-1/e/i/12?rid=7"), 1);
    // Told once: a late registration never runs.
    bool late = false;
    p.cp().onLoadData.AddListener([&](bool) { late = true; });
    CrossPromotion::addShowAdsToQueue();
    p.cp().hide();
    // A promotion that was shown and then hidden does not come back: neither the late queue entry
    // nor this direct call moves the state away from HIDE.
    p.cp().show();
    EXPECT_EQ(p.cp().state, CrossPromotion::Status::HIDE);
    EXPECT_FALSE(late);
}

TEST(CrossPromotion, ShowAskedInAnotherSceneWaitsForANewRequest) {
    SceneRegistry::Global().Register("PromoScene1", [](World&) {});
    SceneRegistry::Global().Register("PromoScene2", [](World&) {});
    Promotion p(Access("image", 1), 1);
    // Holding the picture requests has to come before the session starts, so that loading is still
    // under way when the scene changes. Release lets them finish later.
    p.sw.http->Hang(kHost + "/p/");
    p.sw.world().LoadScene("PromoScene1");
    p.sw.tw.Frames(2);
    p.StartSession();
    p.sw.tw.Frames(3);
    p.cp().show();  // requested in scene 1 while the picture loads
    p.sw.world().LoadScene("PromoScene2");
    p.sw.tw.Frames(2);
    p.sw.http->Release();
    ASSERT_TRUE(p.sw.tw.StepUntil(
        [&] { return p.cp().state == CrossPromotion::Status::LOAD_SUCCESS; }, 30));
    // These frames give the request from PromoScene1 time to act if it were wrongly kept. The
    // state must stay at LOAD_SUCCESS until show is called in the present scene, which then takes
    // effect at once.
    p.sw.tw.Frames(2);
    EXPECT_EQ(p.cp().state, CrossPromotion::Status::LOAD_SUCCESS);
    p.cp().show();
    EXPECT_EQ(p.cp().state, CrossPromotion::Status::SHOW);
}

TEST(CrossPromotion, FailuresHideEverythingAndTellTheQueueFalse) {
    // Three ways to end without a promotion: an answer that has badges but no cp, a listed picture
    // whose download gets no prepared answer, and a cp with an empty picture list.
    struct Case {
        const char* name;
        std::string body;
        int pictures;
    } cases[] = {{"no cp", R"({"badgePool": [{"gameId": 1, "iconUrl": "a", "storeUrl": "b"}]})", 0},
                 {"picture missing", Access("image", 1), 0},
                 {"no pictures", Access("image", 0), 0}};
    for (const Case& c : cases) {
        Promotion p(c.body, c.pictures);
        // The optional keeps "not told yet" apart from "told false", so the wait below ends on the
        // call itself and not on its value.
        std::optional<bool> told;
        p.cp().onLoadData.AddListener([&](bool ok) { told = ok; });
        p.StartSession();
        ASSERT_TRUE(p.sw.tw.StepUntil([&] { return told.has_value(); }, 60)) << c.name;
        EXPECT_FALSE(*told) << c.name;
        EXPECT_EQ(p.cp().state, CrossPromotion::Status::HIDE) << c.name;
        p.sw.tw.Frames(2);
        EXPECT_FALSE(p.sw.world().Find("TypeImage")) << c.name;
        EXPECT_FALSE(p.sw.world().Find("TypeSlide")) << c.name;
    }
}

TEST(CrossPromotion, SlidePromotionLaysOutOneSlideAndDotPerPicture) {
    Promotion p(Access("slide", 3), 3);
    CrossPromotion::addShowAdsToQueue();
    p.StartSession();
    ASSERT_TRUE(
        p.sw.tw.StepUntil([&] { return p.cp().state == CrossPromotion::Status::SHOW; }, 60));
    EXPECT_FALSE(p.sw.world().Find("TypeImage"));
    GameObject* content = p.sw.world().Find("Content");
    ASSERT_TRUE(content);
    // The snap positions at the end of this test agree with this width: the first is 3650 / 2 =
    // 1825, and the steps between them are 1216, the whole part of 3650 / 3.
    EXPECT_EQ(content->GetComponent<RectTransform>()->sizeDelta.x, 3650);
    std::vector<float> slideX;
    std::vector<std::string> pictures;
    // Children without a SlideView are passed over, so the lists hold slides alone. The slides
    // stand in reverse: the first child is the last picture at the right, and pic0 is the last
    // child at the left, 1200 apart.
    for (GameObject* child : content->Children())
        if (child->GetComponent<View::SlideView>()) {
            slideX.push_back(child->GetTransform().localPosition.x);
            pictures.push_back(child->GetComponent<Http::TextureLoader>()->imageUrl);
        }
    EXPECT_EQ(slideX, (std::vector<float>{1200, 0, -1200}));
    EXPECT_EQ(pictures,
              (std::vector<std::string>{kHost + "/p/pic2", kHost + "/p/pic1", kHost + "/p/pic0"}));
    std::vector<float> dotX, delays;
    // The dots also run from right to left, 82 apart. Their delays drop from 0.9 to 0.7, so the
    // leftmost dot appears first and the others follow at steps of 0.1 s.
    for (GameObject* dot : p.sw.world().Find("Navigation")->Children()) {
        dotX.push_back(dot->GetTransform().localPosition.x);
        EXPECT_EQ(dot->GetTransform().localPosition.y, -809);
        delays.push_back(dot->GetComponent<View::NavigationView>()->showScaleTweener->startDelay);
    }
    EXPECT_EQ(dotX, (std::vector<float>{82, 0, -82}));
    ASSERT_EQ(delays.size(), 3u);
    EXPECT_FLOAT_EQ(delays[0], 0.9f);
    EXPECT_FLOAT_EQ(delays[1], 0.8f);
    EXPECT_FLOAT_EQ(delays[2], 0.7f);
    auto* snapper = p.sw.world().Find("TypeSlide")->GetComponent<View::ScrollSnapper>();
    EXPECT_EQ(snapper->snapPositions, (std::vector<Vector2>{{1825, 0}, {609, 0}, {-607, 0}}));
}

TEST(CrossPromotion, CentreChangesHighlightDotsAfterTheFirstReport) {
    Promotion p(Access("slide", 3), 3);
    CrossPromotion::addShowAdsToQueue();
    p.StartSession();
    ASSERT_TRUE(
        p.sw.tw.StepUntil([&] { return p.cp().state == CrossPromotion::Status::SHOW; }, 60));
    auto* center = p.sw.world().Find("TypeSlide")->GetComponent<View::CenterOnChild>();
    std::vector<View::NavigationView*> dots;
    for (GameObject* dot : p.sw.world().Find("Navigation")->Children())
        dots.push_back(dot->GetComponent<View::NavigationView>());
    center->lastIndex = -1;
    // A previous index of -1 marks the first report, made when there is no earlier slide to leave.
    // It must start no dot's tween.
    center->onChangeCenterContent.Invoke(2, -1);
    for (auto* d : dots) EXPECT_FALSE(d->slideTweener->isCoroutineStart);
    // The reported indices are one above the dot's place in the list: 3 plays dots[2] forward, and
    // the previous index 2 sends dots[1] back in reverse.
    center->onChangeCenterContent.Invoke(3, 2);
    EXPECT_TRUE(dots[2]->slideTweener->isCoroutineStart);
    EXPECT_TRUE(dots[1]->slideTweener->IsReversed());
}

TEST(Interstitial, PacingFollowsTheInterval) {
    ServiceWorld sw;
    OrvaneLibrary lib = OrvaneLibrary::Build(sw.world());
    sw.tw.Frames(1);
    Interstitial& pacer = *lib.crossPromotion->interstitial;
    Time& time = sw.world().GetTime();
    // An interval of 0 allows an interstitial at the very moment of the last one, and -1 refuses
    // even after 10000 s. Otherwise the boundary is included: with 30 shown at 100, 129.9 is too
    // early and 130 is allowed. The cases end on 111 because the check after the loop expects that
    // value to survive.
    struct Case {
        int interval;
        double shownAt, askedAt;
        bool showable;
    } cases[] = {{0, 100, 100, true},  {-1, 0, 10000, false},  {30, 100, 129.9, false},
                 {30, 100, 130, true}, {111, 0, 110.9, false}, {111, 0, 111, true}};
    for (const Case& c : cases) {
        pacer.SetInterval(c.interval);
        // The clock is set by hand and no frame runs inside the loop, so the elapsed time is
        // exactly askedAt minus shownAt.
        time.realtimeSinceStartup = c.shownAt;
        CrossPromotion::reportShowInterstitial();
        time.realtimeSinceStartup = c.askedAt;
        EXPECT_EQ(CrossPromotion::isInterstitialShowable(), c.showable)
            << c.interval << " " << c.askedAt;
    }
    TestLogSink log;
    // A value below -1 is refused with a log line. The pacer keeps the 111 from the last case,
    // both in its field and in the preferences.
    pacer.SetInterval(-2);
    EXPECT_TRUE(log.Contains("[ORVANE] E : Interstitial interval has NOT valid range."));
    EXPECT_EQ(pacer.interval, 111);
    EXPECT_EQ(sw.prefs().GetInt(Interstitial::PREF_LAST_INTERVAL_FROM_SERVER), 111);
}

TEST(Interstitial, WithoutThePromotionEveryInterstitialIsAllowed) {
    ServiceWorld sw;
    TestLogSink log;
    // No library is built in this world, so the static call finds no promotion to ask. It then
    // allows the interstitial, and the game's own ads are not blocked.
    EXPECT_TRUE(CrossPromotion::isInterstitialShowable());
    EXPECT_TRUE(
        log.Contains("[ORVANE] E : CrossPromotion is null. isInterstitialShowable return true."));
}

TEST(ForceUpdate, AppearsOnlyForTheTargetVersion) {
    // The popup depends on the target version matching the app's own 1.0.0. The second case offers
    // a newer fuVersion but targets 0.9.0, so nothing appears, and without the fields there is no
    // popup either.
    struct Case {
        std::string extra;
        bool appears;
    } cases[] = {{R"(, "fuVersion": "1.0.0", "fuTargetVersion": "1.0.0")", true},
                 {R"(, "fuVersion": "1.1.0", "fuTargetVersion": "0.9.0")", false},
                 {"", false}};
    for (const Case& c : cases) {
        Promotion p(Access("image", 1, c.extra), 1);
        // Has to be set before the session starts, because the comparison with the target version
        // is made when the access answer is read.
        ServiceSettings::Current().appVersion = "1.0.0";
        CrossPromotion::addCheckForceUpdateToQueue();
        p.sw.tw.Frames(1);
        p.StartSession();
        ASSERT_TRUE(p.sw.tw.StepUntil([&] { return p.cp().HasToldLoadData(); }, 60));
        p.sw.tw.Frames(30);
        EXPECT_EQ(p.lib.forceUpdate->Owner().ActiveSelf(), c.appears) << c.extra;
        if (c.appears) {
            EXPECT_EQ(p.lib.forceUpdate->showFrameScaleTweener->Owner().GetTransform().localScale.x,
                      1);
            p.lib.forceUpdate->OpenUpdateURL();
            EXPECT_EQ(p.sw.bridge->opened.back(),
                      "https://play.google.com/store/apps/details?id=com.orvane.gloomvault");
        }
    }
}

TEST(TargetFrameControl, HoldsSixtyAndRestoresTwoSecondsAfterHiding) {
    ServiceWorld sw;
    // Set before the library is built, since this is the rate that has to come back at the end.
    AppScreen::Current().targetFrameRate = 30;
    OrvaneLibrary lib = OrvaneLibrary::Build(sw.world());
    sw.tw.Frames(1);
    EXPECT_EQ(AppScreen::Current().targetFrameRate, 60);
    lib.crossPromotion->hide();
    // 110 frames are about 1.83 s, still inside the two seconds. The next 15 bring it to about
    // 2.08 s, past the point where the old rate returns.
    sw.tw.Frames(110);
    EXPECT_EQ(AppScreen::Current().targetFrameRate, 60);
    sw.tw.Frames(15);
    EXPECT_EQ(AppScreen::Current().targetFrameRate, 30);
}

}  // namespace
}  // namespace gv::test
