#pragma once
// TextureLifeCycle: counts the promotion's pictures while the views download them and reports
// once: all loaded, or the first failure.

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace gv::Orvane {

class TextureLifeCycle : public Component {
  public:
    enum class State { INIT = 0, LOAD = 1, LOAD_ALL = 2 };

    State state = State::INIT;
    gv::Event<State> onStateChange;
    int restJob = 0;
    bool invokeFailAction = false;
    std::function<void(bool)> onAllTextureLoad;

    void Awake() override;
    // Starts counting the current promotion's pictures.
    void load();
    void onEachTextureLoad(bool ok);

  private:
    void SetState(State next);
};

}  // namespace gv::Orvane
