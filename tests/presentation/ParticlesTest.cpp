// Particle effects: what an emitter makes and how its particles move, fade and end; the game's
// time scale; the cosmetic random stream only; nothing made without a renderer; the effect
// removed through ParticleAutoDestroy; and the card effects that show them.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "presentation/CardParticleManager.h"
#include "presentation/ParticleAutoDestroy.h"
#include "presentation/ParticleSystem.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

struct NoDrawing : IRenderer {
    void Render(World&) override {}
};

// A burst of 12 flying up at 100 units a second for one second, pulled down by gravity.
ParticleSystem& Burst(World& world, GameObject*& owner) {
    owner = &world.CreateObject("Effect");
    owner->GetTransform().localPosition = {50, 20, 0};
    ParticleSystem& s = owner->AddComponent<ParticleSystem>();
    s.count = 12;
    s.duration = 0.1f;
    s.lifetime = 1;
    s.lifetimeSpread = 0;
    s.speed = 100;
    s.speedSpread = 0;
    s.spread = 0;
    s.gravity = 50;
    s.startSize = 20;
    s.endSize = 0;
    owner->AddComponent<ParticleAutoDestroy>();
    return s;
}

TEST(Particles, ABurstFliesFadesAndEndsAndItsObjectIsRemoved) {
    test::TestWorld w;
    NoDrawing drawing;
    w->SetRenderer(&drawing);
    GameObject* owner = nullptr;
    ParticleSystem& s = Burst(w.world(), owner);
    uint64_t id = owner->Id();
    w.Frames(1);
    ASSERT_EQ(s.Particles().size(), 12u);
    w.Frames(29);  // half a second of flight
    const ParticleSystem::Particle& p = s.Particles().front();
    Vector2 at = s.PointOf(p);
    EXPECT_NEAR(at.x, 50, 0.01f) << "straight up";
    // 100 t - 25 t^2 after t = 0.5 s, give or take a frame of integration.
    EXPECT_NEAR(at.y, 20 + 50 - 6.25f, 2.0f);
    EXPECT_NEAR(s.SizeOf(p), 10, 0.5f) << "half way from start to end size";
    EXPECT_NEAR(s.ColorOf(p).a, 0.5f, 0.03f);
    EXPECT_TRUE(s.IsAlive());
    EXPECT_TRUE(w.StepUntil([&] { return w->FindById(id) == nullptr; }, 120))
        << "removed once its particles are gone";
}

TEST(Particles, UnderAScaledRootTheyAreMeasuredInItsUnits) {
    // The board's effects sit under a root scaled by 0.01: sizes and flights are authored in
    // card pixels, and a particle of 20 must come out 0.2 world units wide, not 20.
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow ? "following its emitter" : "left where it was emitted");
        test::TestWorld w;
        NoDrawing drawing;
        w->SetRenderer(&drawing);
        GameObject& root = w->CreateObject("Board");
        root.GetTransform().localScale = {0.01f, 0.01f, 1};
        GameObject* owner = nullptr;
        ParticleSystem& s = Burst(w.world(), owner);
        s.followEmitter = follow;
        s.gravity = 0;
        owner->SetParent(&root);
        w.Frames(31);  // half a second of flight at 100 card pixels a second
        ASSERT_FALSE(s.Particles().empty());
        const ParticleSystem::Particle& p = s.Particles().front();
        Vector2 at = s.PointOf(p);
        EXPECT_NEAR(at.x, 0.5f, 0.01f);
        EXPECT_NEAR(at.y, 0.2f + 0.5f, 0.03f);
        EXPECT_NEAR(s.SizeOf(p), 0.1f, 0.01f);
    }
}

TEST(Particles, TheGameTimeScaleSlowsThemAndOnlyTheCosmeticStreamIsDrawn) {
    test::TestWorld a(3), b(3);
    NoDrawing drawing;
    a->SetRenderer(&drawing);
    a->GetTime().timeScale = 0.5f;
    GameObject* owner = nullptr;
    ParticleSystem& s = Burst(a.world(), owner);
    s.spread = 360;
    s.speedSpread = 0.5f;
    a.Frames(31);
    ASSERT_FALSE(s.Particles().empty());
    EXPECT_NEAR(s.Particles().front().age, 0.25f, 0.02f) << "half a second at half speed";
    EXPECT_EQ(a->RulesRandom().Range(0, 1 << 30), b->RulesRandom().Range(0, 1 << 30))
        << "the rules stream is untouched";
}

TEST(Particles, WithoutARendererNoneAreMadeButTheEffectStillEndsOnTime) {
    test::TestWorld w;
    GameObject* owner = nullptr;
    ParticleSystem& s = Burst(w.world(), owner);
    uint64_t id = owner->Id();
    w.Frames(30);
    EXPECT_TRUE(s.Particles().empty());
    EXPECT_TRUE(s.IsAlive()) << "its particles would still be flying";
    EXPECT_TRUE(w.StepUntil([&] { return w->FindById(id) == nullptr; }, 120));
}

TEST(Particles, ALoopingEffectRunsUntilStoppedThenLivesOutItsParticles) {
    test::TestWorld w;
    NoDrawing drawing;
    w->SetRenderer(&drawing);
    GameObject* owner = nullptr;
    ParticleSystem& s = Burst(w.world(), owner);
    s.count = 0;
    s.rate = 60;
    s.loop = true;
    s.maxParticles = 30;
    w.Frames(240);
    EXPECT_TRUE(s.IsEmitting());
    EXPECT_EQ(s.Particles().size(), 30u) << "never more than its cap";
    s.Stop();
    w.Frames(1);
    EXPECT_TRUE(s.IsAlive());
    EXPECT_TRUE(w.StepUntil([&] { return !s.IsAlive(); }, 70));
}

TEST(Particles, CardEffectsShowTheirTemplateOnlyWhereTheWorldIsDrawn) {
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        test::TestWorld w(7, test::GameLibrary());
        NoDrawing drawing;
        if (drawn) w->SetRenderer(&drawing);
        GameObject& card = w->CreateObject("Card");
        auto& effects = card.AddComponent<CardParticleManager>();
        effects.PlayParticleHeal();
        effects.PlayParticleIsInFire();
        EXPECT_EQ(effects.Count("Heal"), 1);
        w.Frames(2);
        auto systems = card.GetComponentsInChildren<ParticleSystem>();
        EXPECT_EQ(systems.size(), drawn ? 2u : 0u);
        if (!drawn) continue;
        effects.StopParticleIsInFire();
        EXPECT_TRUE(w.StepUntil([&] { return card.GetComponentsInChildren<ParticleSystem>().empty(); }, 180))
            << "the heal ends and the stopped fire burns out";
    }
}

TEST(Particles, EveryEffectTemplateReadsAndABadOneIsNamed) {
    auto library = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    for (const std::string& path : library->PathsUnder("Prefabs/Effects/Particles/"))
        EXPECT_NO_THROW(library->Document(path)) << path;
    ResourceLibrary bad;
    bad.Add("Prefabs/Effects/Particles/Bad",
            Json::parse(R"({"components": [{"class": "ParticleSystem", "lifetime": 0}]})"), "Bad.json");
    try {
        bad.Finish();
        ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("Bad.json: key \"lifetime\""), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace gv
