#pragma once
// Beziercurve: the flight of one collected coin along a quadratic curve through a random via
// point to the counter, shrinking as it goes; removed on arrival when DestroyOnArrive.

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Vector.h"

namespace gv {

class Beziercurve : public Component {
  public:
    bool DestroyOnArrive = false;
    Vector3 StartPos, EndPos, ViaPos_1;
    float Rand_x_min = 0, Rand_x_max = 0, Rand_y_min = 0, Rand_y_max = 0;
    float MoveTime = 0.5f;
    bool Arrived = false;

    // Chooses a via point and flies to EndPos.
    void MoveStart(float Scale);

  private:
    Sequence EnumMove(float Scale);
};

}  // namespace gv
