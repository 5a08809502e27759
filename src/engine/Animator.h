#pragma once
// Animator: plays named states, each an authored clip, on its object. Channels move, scale,
// turn and tint the object; event points call a method of the object's components by name,
// in time order, even when one frame passes several of them. Bool flags drive transitions.
//
// Template fields:
//   "states": { "Spin360": "Card/Spin360",
//               "Idle": { "clip": "Card/Idle", "next": "", "transitions": [
//                         { "flag": "IsOpen", "value": true, "to": "Open" } ] } },
//   "default": "Idle"

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

struct AnimationClip;

class Animator : public Component {
public:
    struct Transition {
        std::string flag;
        bool value = true;
        std::string to;
    };
    struct State {
        std::string clip;
        std::string next;  // played when a non-looping clip ends ("" = hold the last frame)
        std::vector<Transition> transitions;
    };

    void Load(const Fields& fields) override;
    void Start() override;
    void Update() override;

    void AddState(const std::string& name, State state) { states[name] = std::move(state); }
    // Starts the state from its beginning; an unknown state logs a line and stops playing.
    void Play(const std::string& state);
    void Stop();
    void SetBool(const std::string& flag, bool value) { flags[flag] = value; }
    bool GetBool(const std::string& flag) const;
    void SetSpeed(float value) { speed = value; }

    const std::string& CurrentState() const { return current; }
    bool IsPlaying() const { return playing; }
    float StateTime() const { return stateTime; }

private:
    void Advance(float dt);
    void Apply(float t);
    bool FireEvents(float from, float to, uint64_t play);

    std::map<std::string, State> states;
    std::map<std::string, bool> flags;
    std::string defaultState;
    std::string current;
    const AnimationClip* clip = nullptr;
    float stateTime = 0;
    float speed = 1;
    bool playing = false;
    uint64_t plays = 0;
    Vector3 restPosition;
};

}  // namespace gv
