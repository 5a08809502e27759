#pragma once
// ViewLifeCycle: relays the promotion's states to the views, which keep, remove or animate
// themselves by them.

#include "engine/Component.h"
#include "engine/Event.h"

namespace gv::Orvane::View {

class ViewLifeCycle : public Component {
  public:
    enum class Status { INIT = 0, LOAD_SUCCESS = 1, LOAD_FAIL = 2, SHOW = 3, HIDE = 4 };

    Status state = Status::INIT;
    gv::Event<Status> onStateChange;

    void Awake() override;
    void Start() override { initialize(); }
    void initialize();

  private:
    void SetState(Status next);
};

}  // namespace gv::Orvane::View
