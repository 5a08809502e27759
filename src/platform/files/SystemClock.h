#pragma once
// SystemClock: the real wall clock.

#include <chrono>

#include "engine/Ports.h"

namespace gv {

class SystemClock : public IClock {
public:
    double UtcNow() const override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace gv
