#pragma once
// TargetFrameControl: holds the frame rate at 60 while the library's screens may show and gives
// the game's own rate back two seconds after the promotion hides.

#include "engine/Component.h"

namespace gv::Orvane {

class CrossPromotion;

class TargetFrameControl : public Component {
  public:
    CrossPromotion* crossPromotion = nullptr;
    int gameTargetFrame = -1;

    void Awake() override;
    void Start() override;
    void returnFrameRate();
};

}  // namespace gv::Orvane
