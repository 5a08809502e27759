// Draws a bomb's explosion and a heal in the real window and keeps screenshots for people to
// look at. Runs only when GV_PARTICLE_SHOTS names the folder to write them to (under Xvfb, or
// with the dummy video driver when there is no display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlApp.h"
#include "presentation/CardParticleManager.h"
#include "support/TestWorld.h"
#include "support/WindowWorld.h"

namespace gv {
namespace {

// Sets the effects off once the window draws the World.
class ShotDirector : public Component {
  public:
    CardParticleManager* bomb = nullptr;
    CardParticleManager* healed = nullptr;
    int frame = 0;
    void Update() override {
        if (++frame != 3) return;
        if (bomb) bomb->PlayParticleBombExplosion();
        if (healed) healed->PlayParticleHeal();
    }
};

TEST(ParticleShots, AnExplosionAndAHeal) {
    const char* root = test::ShotsFolder("GV_PARTICLE_SHOTS");
    if (!root) GTEST_SKIP() << "set GV_PARTICLE_SHOTS to a folder to take screenshots";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    test::WindowWorld window(5, true);
    ASSERT_TRUE(window.ready);
    World& world = window.world;
    world.CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 640;
    auto card = [&](const char* kind, float x) {
        GameObject* o = world.GetResources().Instantiate(std::string("Prefabs/Cards/") + kind);
        if (o) o->GetTransform().localPosition = {x, 0, 0};
        return o ? o->GetComponent<CardParticleManager>() : nullptr;
    };
    ShotDirector& director = world.CreateObject("Director").AddComponent<ShotDirector>();
    director.bomb = card("BombCard", -160);
    director.healed = card("MonsterHeal", 160);
    ASSERT_NE(director.bomb, nullptr);
    ASSERT_NE(director.healed, nullptr);
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.frames = 48;
    options.fixedStep = true;
    options.screenshotEvery = 6;
    options.screenshotDir = root;
    std::filesystem::create_directories(root);
    ASSERT_EQ(RunWindowed(world, options), 0);
    EXPECT_TRUE(std::filesystem::exists(std::string(root) + "/frame-000012.png"));
}

}  // namespace
}  // namespace gv
