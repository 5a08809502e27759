#pragma once
// LoadingCircle: a spinner that turns its picture about the view axis at rotateSpeed degrees
// per second.

#include "engine/Component.h"

namespace gv {

class LoadingCircle : public Component {
  public:
    float rotateSpeed = 200;
    void Load(const Fields& f) override;
    void Update() override;
};

}  // namespace gv
