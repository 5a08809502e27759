#pragma once
// RVButtonCoolTime: the free-jewel video offer's cooldown display. While the cooldown runs the
// button takes no presses and shows the time left as "mm:ss"; the offer stays hidden until the
// tutorial is finished.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace gv {

class Button;
class Text;

class RVButtonCoolTime : public Component {
  public:
    Button* Button_ = nullptr;
    std::vector<GameObject*> ObjectsToEnable;
    std::vector<GameObject*> ObjectsToDisable;
    Text* TextCoolTime = nullptr;

    // Authored: child paths of the two object lists and of the text.
    void Load(const Fields& fields) override;
    void Awake() override;
    void Update() override { CheckRVButton(); }
    void CheckRVButton();

    // Minutes and seconds, two digits each at least: 599.5 s gives "09:59".
    static std::string FormatCoolTime(float seconds);

  private:
    std::vector<std::string> enablePaths, disablePaths;
    std::string textPath = "TextCoolTime";
};

}  // namespace gv
