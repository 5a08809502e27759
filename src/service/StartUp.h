#pragma once
// The library's start-up helpers: TestCaller queues the promotion and the forced-update check
// and opens the privacy window before its first frame; Deleter (a development aid) clears the
// preference store and/or the cache when created.

#include "engine/Component.h"

namespace gv::Orvane {

class TestCaller : public Component {
  public:
    void Start() override;
    void showGDPRWindow();
};

class Deleter : public Component {
  public:
    bool playerPref = false;
    bool imageCache = false;
    void Load(const Fields& f) override;
    void Awake() override;
};

}  // namespace gv::Orvane
