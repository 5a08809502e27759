#pragma once
// StageSelection: sizes and darkens a page shown in a horizontal row by its distance from the
// middle of the screen, so the page in the centre stands out. Self-contained: the scene decides
// where it is used.

#include <string>

#include "engine/Component.h"

namespace gv {

class Image;

class StageSelection : public Component {
  public:
    static constexpr float maxDistance = 400;
    static constexpr float kFullScale = 0.6441192f;
    static constexpr float kMaxDark = 0.54901963f;

    Image* ImageDark = nullptr;
    float colorFactor = 140 / maxDistance;
    float scaleFactor = 0.19323581f / maxDistance;

    void Load(const Fields& fields) override;
    void Awake() override;
    void Update() override;

  private:
    std::string darkPath = "ImageDark";
};

}  // namespace gv
