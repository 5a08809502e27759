/*
 * Turns a JSON clip into checked key lists and events, and interpolates those lists at a given
 * time. FromJson establishes the order and ranges that Sample and the Animator later rely on
 * without checking again. Sample keeps no state, so one clip can serve several objects at once.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace gv {
namespace {

std::vector<AnimationClip::Key> ReadChannel(const Fields& fields, const char* key, size_t width) {
    std::vector<AnimationClip::Key> keys;
    // A channel left out gives an empty list, which Animator::Apply takes as "leave this property
    // alone".
    if (!fields.Has(key)) return keys;
    const Json& list = fields.Raw().at(key);
    std::string expected = "a list of [time, " + std::to_string(width) + " numbers]";
    if (!list.is_array()) fields.Fail(key, expected);
    for (const Json& entry : list) {
        // The time comes first, then the values: colour entry [0.5, 1,0,0,1] gives time 0.5 and v
        // = 1,0,0,1.
        auto numbers = ReadFloats(entry, width + 1, fields, key);
        AnimationClip::Key k;
        k.time = numbers[0];
        for (size_t i = 0; i < width; ++i) k.v[i] = numbers[i + 1];
        // Equal times pass, so two keys at one time make a jump.
        if (!keys.empty() && k.time < keys.back().time) fields.Fail(key, "keys in time order");
        keys.push_back(k);
    }
    return keys;
}

}  // namespace

AnimationClip AnimationClip::FromJson(const Json& json, const std::string& name,
                                      const std::string& file) {
    if (!json.is_object()) throw DataError(file + ": expected an animation clip object");
    Fields fields(json, file, "");
    AnimationClip clip;
    clip.name = name;
    fields.Read("duration", clip.duration);
    // Looping playback subtracts the duration until the time fits, so it has to be above zero.
    if (!fields.Has("duration") || clip.duration <= 0) fields.Fail("duration", "a positive number");
    fields.Read("loop", clip.loop);
    clip.position = ReadChannel(fields, "position", 3);
    clip.scale = ReadChannel(fields, "scale", 3);
    clip.rotation = ReadChannel(fields, "rotation", 3);
    clip.color = ReadChannel(fields, "color", 4);
    if (fields.Has("events")) {
        const Json& list = json.at("events");
        if (!list.is_array()) fields.Fail("events", "a list of {time, method}");
        for (const Json& e : list) {
            Fields ef(e, file, "events");
            Event event;
            ef.Read("time", event.time);
            ef.Read("method", event.method);
            if (!e.is_object() || event.method.empty()) ef.Fail("method", "a method name");
            if (event.time < 0 || event.time > clip.duration)
                ef.Fail("time", "a time within the clip's duration");
            clip.events.push_back(event);
        }
        // Stable, so events at the same time fire in the order they were written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    return clip;
}

AnimationClip::Key AnimationClip::Sample(const std::vector<Key>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t. With two keys at 0.25, t = 0.25 still gets the
        // first one's value, and any later time starts from the second.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        // Between keys at 0 and 0.5, t = 0.125 gives f = 0.25, so values 1 and 3 blend to 1.5.
        float f = span > 0 ? (t - a.time) / span : 1.0f;
        Key k;
        k.time = t;
        for (int j = 0; j < 4; ++j) k.v[j] = a.v[j] + (b.v[j] - a.v[j]) * f;
        return k;
    }
    return keys.back();
}

}  // namespace gv
