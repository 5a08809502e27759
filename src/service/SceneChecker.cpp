#include "service/SceneChecker.h"

#include "engine/World.h"

namespace gv::Orvane {

void SceneChecker::Awake() {
    lastSeen = GetWorld().ActiveScene();
}

// Scene changes land at the end of a frame; the next frame records them.
void SceneChecker::Update() {
    const std::string& active = GetWorld().ActiveScene();
    if (active != lastSeen) {
        lastSeen = active;
        currentLevel = active;
    }
}

bool SceneChecker::IsShowRequestedHere() const {
    return levelOfCallShow.has_value() && levelOfCallShow == currentLevel;
}

}  // namespace gv::Orvane
