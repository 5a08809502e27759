/*
 * Plays one clip at a time on its object, switching state on request, at a clip's end or when a
 * flag matches. Each Update moves the time on through Advance, which poses the object with Apply
 * before FireEvents calls the methods the clip names. Those methods may call Play or Stop on this
 * same animator, so both raise the plays counter, and the code that fired the event compares it
 * before going on.
 */
#include "engine/Animator.h"

#include "engine/AnimationClip.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace gv {

GV_REGISTER_COMPONENT(Animator);

void Animator::Load(const Fields& fields) {
    fields.Read("default", defaultState);
    if (!fields.Has("states")) return;
    const Json& list = fields.Raw().at("states");
    if (!list.is_object()) fields.Fail("states", "an object of state names");
    for (auto it = list.begin(); it != list.end(); ++it) {
        State state;
        // A bare string is short for a state with only a clip: no next state and no transitions.
        if (it->is_string()) {
            state.clip = it->get<std::string>();
        } else {
            Fields sf(*it, fields.File(), "states/" + it.key());
            sf.Read("clip", state.clip);
            sf.Read("next", state.next);
            if (sf.Has("transitions")) {
                for (const Json& t : it->at("transitions")) {
                    Fields tf(t, fields.File(), "states/" + it.key() + "/transitions");
                    Transition transition;
                    tf.Read("flag", transition.flag);
                    tf.Read("value", transition.value);
                    tf.Read("to", transition.to);
                    state.transitions.push_back(transition);
                }
            }
            if (state.clip.empty()) sf.Fail("clip", "a clip name");
        }
        states[it.key()] = state;
    }
}

// Leaves alone a state that other code started before this hook ran.
void Animator::Start() {
    if (!playing && !defaultState.empty()) Play(defaultState);
}

// A flag never set reads as false, so a transition waiting for false can pass without any SetBool.
bool Animator::GetBool(const std::string& flag) const {
    auto it = flags.find(flag);
    return it != flags.end() && it->second;
}

void Animator::Play(const std::string& state) {
    // Counted even when the state turns out to be unknown, so an event loop in progress still
    // notices the call.
    ++plays;
    auto it = states.find(state);
    const AnimationClip* found =
        it == states.end() ? nullptr : GetWorld().GetResources().Clip(it->second.clip);
    if (!found) {
        Log::Warning("Animator on \"" + Owner().Path() + "\": no state \"" + state + "\"");
        playing = false;
        return;
    }
    // A clip cut short leaves its end pose, not the frame it was on: a card stopped halfway
    // through a turn would otherwise stay edge-on (squashed) under a clip that only scales it.
    if (playing && clip) Apply(clip->duration);
    // Restarting the running state keeps the old rest position; taking the current one would add
    // the clip's offset again with each restart.
    if (!playing || current != state) restPosition = GetTransform().localPosition;
    current = state;
    clip = found;
    stateTime = 0;
    playing = true;
    Apply(0);
}

void Animator::Stop() {
    ++plays;
    playing = false;
}

void Animator::Update() {
    if (!playing) return;
    Advance(GetWorld().GetTime().deltaTime * speed);
    // Advance may have ended the clip. A state holding its last frame therefore no longer follows
    // its transitions.
    if (!playing) return;
    const State& state = states[current];
    for (const Transition& t : state.transitions) {
        // The first matching transition wins, so their order in the template matters.
        if (GetBool(t.flag) == t.value) {
            Play(t.to);
            return;
        }
    }
}

// Fires the events in (from, to]; stops early when an event started another play.
bool Animator::FireEvents(float from, float to, uint64_t play) {
    for (const auto& event : clip->events) {
        bool inside = event.time > from && event.time <= to;
        if (from < 0 && event.time == 0) inside = true;
        if (!inside) continue;
        Owner().SendMessage(event.method);
        // After another Play, clip may point to a different event list, so the loop must not
        // continue.
        if (plays != play || Owner().IsDestroyed()) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    uint64_t play = plays;
    // Starting from -1 lets events at time 0 fall inside the first step.
    float from = stateTime == 0 ? -1.0f : stateTime;
    float to = stateTime + dt;
    if (clip->loop) {
        // A long frame runs every lap it covers. With duration 0.5, time 0.4 and dt 0.7, it fires
        // (0.4, 0.5], then a whole lap, then events up to 0.1, and rests at 0.1.
        while (to >= clip->duration) {
            Apply(clip->duration);
            if (!FireEvents(from, clip->duration, play)) return;
            to -= clip->duration;
            from = -1.0f;
            if (clip->duration <= 0) break;
        }
        stateTime = to;
        Apply(stateTime);
        FireEvents(from, to, play);
        return;
    }
    if (to >= clip->duration) to = clip->duration;
    stateTime = to;
    Apply(stateTime);
    if (!FireEvents(from, to, play)) return;
    if (stateTime >= clip->duration) {
        // Cleared before Play, so the next state takes the position where this clip ended as its
        // rest position.
        playing = false;
        const std::string next = states[current].next;
        if (!next.empty()) Play(next);
    }
}

// Position is added to the rest position, while scale, rotation and colour replace the object's
// values outright.
void Animator::Apply(float t) {
    Transform& transform = GetTransform();
    if (!clip->position.empty()) {
        auto k = AnimationClip::Sample(clip->position, t);
        transform.localPosition = restPosition + Vector3{k.v[0], k.v[1], k.v[2]};
    }
    if (!clip->scale.empty()) {
        auto k = AnimationClip::Sample(clip->scale, t);
        transform.localScale = {k.v[0], k.v[1], k.v[2]};
    }
    if (!clip->rotation.empty()) {
        auto k = AnimationClip::Sample(clip->rotation, t);
        transform.localEulerAngles = {k.v[0], k.v[1], k.v[2]};
    }
    if (!clip->color.empty()) {
        auto k = AnimationClip::Sample(clip->color, t);
        if (auto* image = GetComponent<Image>())
            image->color = {k.v[0], k.v[1], k.v[2], k.v[3]};
        else if (auto* group = GetComponent<CanvasGroup>())
            group->alpha = k.v[3];  // a panel without a picture fades as a whole
    }
}

}  // namespace gv
