#pragma once
// AnimationClip: one authored animation read from data/animations. Channels are key lists
// sampled linearly; events name a method of the animated object's components and fire when the
// clip's time passes them.
//
//   { "duration": 0.5, "loop": false,
//     "position": [[0, 0,0,0], [0.25, 0,0.1,0]],   // offset from where the object stood
//     "scale":    [[0, 1,1,1], [0.5, 1.2,1.2,1]],
//     "rotation": [[0, 0,0,0], [0.5, 0,360,0]],    // degrees about x, y, z
//     "color":    [[0, 1,1,1,1], [0.5, 1,0,0,1]],  // the object's Image colour
//     "events":   [{ "time": 0.25, "method": "InvokeAction2" }] }

#include <string>
#include <vector>

#include "engine/Fields.h"

namespace gv {

struct AnimationClip {
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
    };
    struct Event {
        float time = 0;
        std::string method;
    };

    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<Key> position, scale, rotation, color;
    std::vector<Event> events;  // in time order

    // Reads a clip; a malformed one is a DataError naming the file and key.
    static AnimationClip FromJson(const Json& json, const std::string& name, const std::string& file);
    // The channel's value at time t (clamped to its first and last keys).
    static Key Sample(const std::vector<Key>& keys, float t);
};

}  // namespace gv
