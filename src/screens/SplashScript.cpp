/*
 * Sets the frame pacing and loads the save record in Awake, ahead of Start, which leaves for the
 * main scene.
 */
#include "screens/SplashScript.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "persistence/SaveDataManager.h"
#include "screens/CanvasFader.h"

namespace gv {

GV_REGISTER_COMPONENT(SplashScript);

void SplashScript::Awake() {
    Screen& screen = GetWorld().GetScreen();
    screen.targetFrameRate = 60;
    screen.vSync = false;
    SaveDataManager::LoadGameData();
}

void SplashScript::Start() {
    World& world = GetWorld();
    auto toMain = [&world] { world.LoadScene("Main"); };
    // Without a fader the scene change happens at once.
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene2(toMain);
    else
        toMain();
}

}  // namespace gv
