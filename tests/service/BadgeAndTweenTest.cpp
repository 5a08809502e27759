// Badges with their pool cache, the tweens' play and reverse, and the slide overlay's alpha.

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Image.h"
#include "service/ImageTool.h"
#include "service/OrvaneLibrary.h"
#include "service/ServiceTestSupport.h"
#include "service/badge/Badge.h"
#include "service/tween/OrvaneTween.h"
#include "service/view/SlideViews.h"

namespace gv::test {
namespace {

using namespace gv::Orvane;

// The game ids start at 1, so the tests can read a picked gameId of 0 as no badge picked yet.
std::vector<BadgeData> ThreeBadges() {
    return {{1, kHost + "/icons/one", "https://store.test/1"},
            {2, kHost + "/icons/two", "https://store.test/2"},
            {3, kHost + "/icons/three", "https://store.test/3"}};
}

TEST(Badge, ShowsAnIconFromThePoolAndKeepsPoolAndIcon) {
    ServiceWorld sw;
    // Which badge gets picked is not fixed, so every icon address has an answer before the badge
    // exists. The checks below go through pickedBadge for the same reason.
    for (auto& b : ThreeBadges()) sw.http->Answer(b.iconUrl, "HTTP/1.1 200 OK", TinyPng());
    PromotionData::badgePool() = ThreeBadges();
    Badge::Badge& badge = OrvaneLibrary::AddBadge(sw.world(), nullptr);
    sw.tw.Frames(5);
    ASSERT_NE(badge.pickedBadge.gameId, 0);
    std::string name = ImageTool::CacheNameOf(badge.pickedBadge.iconUrl);
    EXPECT_TRUE(sw.world().Files()->Exists("cache/" + name + ".png"));
    EXPECT_EQ(badge.targetRenderer->color, Color::White());
    EXPECT_FALSE(badge.targetRenderer->texture.empty());
    // The test does not call save itself, so a stored length of 3 shows that the badge wrote the
    // pool to the preferences for a later run without the service.
    EXPECT_EQ(sw.prefs().GetInt(Badge::BadgePoolCacher::PREF_POOL_LENGTH), 3);
    badge.onClick();
    EXPECT_EQ(sw.bridge->opened.back(), badge.pickedBadge.storeUrl);
}

TEST(Badge, WithoutTheServiceItPicksAmongTheCachedPool) {
    ServiceWorld sw;
    // The saved copy is the sole source of badges here: the pool in memory is cleared before each
    // round and no icon has an answer.
    Badge::BadgePoolCacher::save(ThreeBadges());
    std::set<int> picked;
    for (int i = 0; i < 12; ++i) {
        PromotionData::badgePool().clear();
        Badge::Badge& badge = OrvaneLibrary::AddBadge(sw.world(), nullptr);
        // The badge gives the service about a third of a second before it falls back to the saved
        // pool. At 60 frames a second, 19 frames fall just short of that wait and 21 are past it.
        sw.tw.Frames(19);
        EXPECT_EQ(badge.pickedBadge.gameId, 0);  // still waiting for the service
        sw.tw.Frames(2);
        // The id is copied out before the owner is destroyed, because the badge reference must not
        // be used after that.
        picked.insert(badge.pickedBadge.gameId);
        sw.world().Destroy(&badge.Owner());
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));
}

// Relies on a new ServiceWorld starting with neither a pool in memory nor a saved one. The badge
// stays active through the same wait as above and then switches its owner off.
TEST(Badge, HidesItselfWithNoPoolAnywhere) {
    ServiceWorld sw;
    Badge::Badge& badge = OrvaneLibrary::AddBadge(sw.world(), nullptr);
    sw.tw.Frames(19);
    EXPECT_TRUE(badge.Owner().ActiveSelf());
    sw.tw.Frames(2);
    EXPECT_FALSE(badge.Owner().ActiveSelf());
}

TEST(Tween, PlaysForwardReversesOnceAndRestoresItsDelay) {
    ServiceWorld sw;
    GameObject& o = sw.world().CreateObject("Tweened");
    auto made = std::make_unique<Tween::ScaleTween>();
    made->fromScale = {0, 0, 0};
    made->toScale = {2, 2, 2};
    made->duration = 0.5f;
    made->startDelay = 0.25f;
    auto& tween = static_cast<Tween::ScaleTween&>(o.AddComponent(std::move(made)));
    int ends = 0;
    tween.onEnd.AddListener([&] { ++ends; });
    tween.play();
    tween.play();  // nothing while running
    // Delay and duration make 0.75 s, or 45 frames, so 60 frames cover the run. A second play that
    // restarted or queued the tween would spoil the single end counted below.
    sw.tw.Frames(60);
    EXPECT_EQ(o.GetTransform().localScale.x, 2);
    EXPECT_EQ(ends, 1);
    // This zero applies to the reverse run, which then takes 0.5 s, or 30 frames: still reversed
    // after 20, finished by 40. With the old delay it would need 45. When the run ends, the tween
    // puts back the 0.25 it was first played with.
    tween.startDelay = 0;
    tween.playReverse();
    tween.playReverse();  // the same as one call
    sw.tw.Frames(20);
    EXPECT_TRUE(tween.IsReversed());
    sw.tw.Frames(20);
    EXPECT_EQ(o.GetTransform().localScale.x, 0);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(tween.IsReversed());
    EXPECT_FLOAT_EQ(tween.startDelay, 0.25f);
    tween.play();
    sw.tw.Frames(60);
    EXPECT_EQ(o.GetTransform().localScale.x, 2);
}

TEST(Tween, ColorAndRotationFollowTheirSettings) {
    ServiceWorld sw;
    GameObject& o = sw.world().CreateObject("Coloured");
    auto& raw = o.AddComponent<RawImage>();
    auto c = std::make_unique<Tween::ColorTween>();
    c->fromColor = Color::White();
    c->toColor = Color::Clear();
    c->duration = 0.2f;
    c->hideOnCompletion = true;
    auto& colour = static_cast<Tween::ColorTween&>(o.AddComponent(std::move(c)));
    colour.play();
    // Six frames are about half of the 0.2 s duration, so alpha must lie strictly between its
    // ends. Ten more pass the end, where the colour has to equal toColor exactly and the owner is
    // hidden.
    sw.tw.Frames(6);
    EXPECT_GT(raw.color.a, 0);
    EXPECT_LT(raw.color.a, 1);
    sw.tw.Frames(10);
    EXPECT_EQ(raw.color, Color::Clear());
    EXPECT_FALSE(o.ActiveSelf());

    GameObject& spinner = sw.world().CreateObject("Spinner");
    auto& rotate = spinner.AddComponent<Tween::RotateTween>();
    rotate.rotationSpeed = 90;
    sw.tw.Frames(10);
    EXPECT_EQ(spinner.GetTransform().localEulerAngles.z, 0);
    rotate.enableRotation(true);
    // Sixty frames at 90 degrees a second turn the object by 90. One frame is worth 1.5 degrees,
    // so the tolerance of 0.5 still catches a missed or extra frame.
    sw.tw.Frames(60);
    EXPECT_NEAR(spinner.GetTransform().localEulerAngles.z, 90, 0.5);
}

TEST(OverlayCenterXAlphaMax, AlphaFadesWithDistanceFromTheCentre) {
    ServiceWorld sw;
    GameObject& o = sw.world().CreateObject("Overlay");
    auto& overlay = o.AddComponent<View::OverlayCenterXAlphaMax>();
    // Alpha is full up to 300 from the centre, then falls in a straight line to 0 at 600: (600 -
    // 450) / 300 = 0.5 and (600 - 599) / 300 = 1/300. Beyond 600 it stays at 0 and does not turn
    // negative.
    struct Case {
        float distance, alpha;
    } cases[] = {{0, 1}, {300, 1}, {450, 0.5f}, {599, 1.0f / 300}, {600, 0}, {5000, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(overlay.AlphaAt(c.distance), c.alpha, 1e-5) << c.distance;
}

}  // namespace
}  // namespace gv::test
