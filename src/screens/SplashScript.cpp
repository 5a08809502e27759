#include "screens/SplashScript.h"

#include <iterator>
#include <string>

#include "engine/ComponentFactory.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "persistence/SaveDataManager.h"
#include "screens/CanvasFader.h"

namespace gv {
namespace {

constexpr const char* kMenu = "Main";
// The templates the menu's first frame builds from: the scene, then the pages of its stage books.
// Read one a frame, the menu's scene first, its document and its compiled form apart.
constexpr const char* kMenuTemplates[] = {"Prefabs/Scenes/Main",
                                          "Prefabs/Scenes/Main",
                                          "Prefabs/UI/StageClusterPage",
                                          "Prefabs/UI/StageClusterPageLocked",
                                          "Prefabs/UI/InfiniteStageClusterPage",
                                          "Prefabs/UI/InfiniteStageClusterPageLocked"};

}  // namespace

GV_REGISTER_COMPONENT(SplashScript);

void SplashScript::Awake() {
    Screen& screen = GetWorld().GetScreen();
    screen.targetFrameRate = 60;
    screen.vSync = false;
    SaveDataManager::LoadGameData();
}

void SplashScript::Start() {
    World& world = GetWorld();
    auto toMain = [&world] { world.LoadScene(kMenu); };
    if (CanvasFader* fader = CanvasFader::Find())
        fader->CloseScene2(toMain);
    else
        toMain();
}

// Reading, checking and compiling the menu's templates took a millisecond and more of the frame
// that builds the menu, already the busiest of the first second. The splash, shown in full and
// still, draws the cheapest frames there are: they read them, one a frame.
void SplashScript::Update() {
    if (menuRead >= std::size(kMenuTemplates)) return;
    CanvasFader* fader = CanvasFader::Find();
    if (fader && fader->Fader() && fader->Fader()->color.a > 0) return;
    const ResourceLibrary* library = GetWorld().GetResources().Library();
    if (!library) return;
    const std::string path = kMenuTemplates[menuRead];
    if (menuRead++ == 0)
        library->Document(path);
    else
        library->Compiled(path);
}

}  // namespace gv
