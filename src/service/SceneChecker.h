#pragma once
// SceneChecker: remembers the scene loaded last and the scene in which the promotion was last
// asked to show, so a promotion that finishes loading elsewhere stays hidden.

#include <optional>
#include <string>

#include "engine/Component.h"

namespace gv::Orvane {

class SceneChecker : public Component {
  public:
    // No value: no show requested yet.
    std::optional<std::string> levelOfCallShow;
    // Empty until a scene loads after the checker was created.
    std::string currentLevel;

    void Awake() override;
    void Update() override;
    bool IsShowRequestedHere() const;

  private:
    std::string lastSeen;
};

}  // namespace gv::Orvane
