/*
 * Turns a music document into a flat list of timed notes for each channel, and refuses a bad one
 * with an error that names the file and the place. Channels are read first, because their names
 * decide which keys a pattern may hold and their hits decide how a step is read. The order list is
 * then walked: each pattern is checked, split into steps and appended at the running totalSteps,
 * so a pattern listed twice is written out twice. The open note of each channel is carried from
 * one pattern to the next.
 */
#include "presentation/synth/MusicDefinition.h"

#include <sstream>

#include "presentation/synth/Pitch.h"

namespace gv {
namespace {

// Splits at any run of white space, so extra blanks used to line up the steps don't count; a blank
// line gives no steps.
std::vector<std::string> Steps(const std::string& line) {
    std::vector<std::string> steps;
    std::istringstream in(line);
    std::string step;
    while (in >> step) steps.push_back(step);
    return steps;
}

// Checks that the key exists and has the wanted JSON type, given as a member function such as
// is_array. It relies on Fail not returning, since the key is fetched right after.
const Json& Member(const Json& object, const char* key, const Fields& fields, const char* expected,
                   bool (Json::*is)() const noexcept) {
    if (!object.contains(key) || !(object.at(key).*is)()) fields.Fail(key, expected);
    return object.at(key);
}

}  // namespace

MusicDefinition MusicDefinition::FromJson(const Json& document, const std::string& file) {
    if (!document.is_object()) throw DataError(file + ": the root: expected an object");
    RejectUnknownKeys(
        document, file, "the root",
        {"tempo", "stepsPerBeat", "volume", "channels", "patterns", "order", "about"});
    Fields fields(document, file, "the root");
    MusicDefinition music;
    fields.Read("tempo", music.tempo);
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    if (!(music.tempo >= 20.0f && music.tempo <= 400.0f))
        fields.Fail("tempo", "beats per minute from 20 to 400");
    fields.Read("stepsPerBeat", music.stepsPerBeat);
    if (music.stepsPerBeat < 1 || music.stepsPerBeat > 16)
        fields.Fail("stepsPerBeat", "a whole number from 1 to 16");
    fields.Read("volume", music.volume);
    if (!(music.volume >= 0.0f && music.volume <= 1.0f))
        fields.Fail("volume", "a volume from 0 to 1");

    const Json& channels =
        Member(document, "channels", fields, "a list of channels", &Json::is_array);
    if (channels.empty()) fields.Fail("channels", "a list of one or more channels");
    for (size_t i = 0; i < channels.size(); ++i) {
        std::string where = "channels[" + std::to_string(i) + "]";
        const Json& c = channels[i];
        if (!c.is_object()) throw DataError(file + ": " + where + ": expected an object");
        RejectUnknownKeys(c, file, where, {"name", "instrument", "gate", "hits", "echo"});
        Fields cf(c, file, where);
        Channel channel;
        if (!cf.Has("name") || !c.at("name").is_string()) cf.Fail("name", "the channel's name");
        cf.Read("name", channel.name);
        // Patterns refer to channels by name, so a duplicate would make their lines ambiguous.
        for (const Channel& other : music.channels)
            if (other.name == channel.name) cf.Fail("name", "a name no other channel has");
        cf.Read("gate", channel.gate);
        if (!(channel.gate > 0.0f && channel.gate <= 1.0f))
            cf.Fail("gate", "a share above 0 up to 1");
        // The two are equal when both keys are present or both are missing, so exactly one has to
        // be given.
        if (cf.Has("hits") == cf.Has("instrument"))
            cf.Fail("instrument", "either an \"instrument\" (notes) or \"hits\" (drums)");
        if (cf.Has("instrument")) {
            // Set before Read, and different for each channel: 1 for the first, 2 for the second.
            channel.instrument.seed = static_cast<uint32_t>(i + 1);
            channel.instrument.Read(c.at("instrument"), file, where + "/instrument");
        } else {
            const Json& hits =
                Member(c, "hits", cf, "an object of named drum hits", &Json::is_object);
            // Drum voices count up from a base per channel: the third channel starts at 300, and
            // its following voices, layers included, get 301, 302 and so on.
            uint32_t seed = static_cast<uint32_t>(100 * (i + 1));
            for (auto it = hits.begin(); it != hits.end(); ++it) {
                // These two names are the tie and rest marks in a pattern, so a hit called that
                // could never be played.
                if (it.key() == "." || it.key() == "-")
                    cf.Fail("hits", "hit names other than \".\" and \"-\"");
                std::string at = where + "/hits/" + it.key();
                std::vector<Voice>& layers = channel.hits[it.key()];
                // A hit is either one voice or a list of voices; both end up as a list of layers
                // under the hit's name.
                if (it->is_array()) {
                    if (it->empty())
                        throw DataError(file + ": " + at + ": expected one or more voices");
                    for (size_t v = 0; v < it->size(); ++v) {
                        Voice hit;
                        hit.seed = seed++;
                        hit.Read((*it)[v], file, at + "[" + std::to_string(v) + "]");
                        layers.push_back(hit);
                    }
                } else {
                    Voice hit;
                    hit.seed = seed++;
                    hit.Read(*it, file, at);
                    layers.push_back(hit);
                }
            }
        }
        if (cf.Has("echo")) {
            const Json& e = Member(c, "echo", cf, "an object", &Json::is_object);
            Fields ef(e, file, where + "/echo");
            RejectUnknownKeys(e, file, where + "/echo", {"delay", "feedback"});
            ef.Read("delay", channel.echoDelay);
            if (!(channel.echoDelay >= 0.01f && channel.echoDelay <= 2.0f))
                ef.Fail("delay", "seconds from 0.01 to 2");
            ef.Read("feedback", channel.echoFeedback);
            if (!(channel.echoFeedback >= 0.0f && channel.echoFeedback <= 0.8f))
                ef.Fail("feedback", "a share from 0 to 0.8");
        }
        music.channels.push_back(std::move(channel));
    }

    const Json& patterns =
        Member(document, "patterns", fields, "an object of named patterns", &Json::is_object);
    const Json& order =
        Member(document, "order", fields, "a list of pattern names", &Json::is_array);
    if (order.empty()) fields.Fail("order", "a list of one or more pattern names");

    // The note sounding on each channel, carried across pattern boundaries so "." can tie over.
    std::vector<int> open(music.channels.size(), -1);
    // Patterns are checked as the order reaches them, so one that is defined but not listed is
    // never looked at.
    for (size_t o = 0; o < order.size(); ++o) {
        if (!order[o].is_string()) fields.Fail("order", "a list of pattern names");
        std::string name = order[o].get<std::string>();
        if (!patterns.contains(name))
            throw DataError(file + ": key \"order\": pattern \"" + name +
                            "\" is not in \"patterns\"");
        const Json& pattern = patterns.at(name);
        std::string where = "patterns/" + name;
        if (!pattern.is_object()) throw DataError(file + ": " + where + ": expected an object");
        Fields pf(pattern, file, where);
        // Minus one means no line has been read yet. The first line sets the length, and its name
        // is kept for the message when a later line differs.
        int length = -1;
        std::string first;
        for (auto it = pattern.begin(); it != pattern.end(); ++it) {
            bool known = false;
            for (const Channel& channel : music.channels) known = known || channel.name == it.key();
            if (!known)
                throw DataError(file + ": key \"" + it.key() + "\" in " + where +
                                ": expected the name of a channel");
            if (!it->is_string()) pf.Fail(it.key().c_str(), "a line of steps");
            int count = static_cast<int>(Steps(it->get<std::string>()).size());
            if (length >= 0 && count != length)
                throw DataError(file + ": key \"" + it.key() + "\" in " + where + ": expected " +
                                std::to_string(length) + " steps like \"" + first + "\", found " +
                                std::to_string(count));
            if (length < 0) first = it.key();
            length = count;
        }
        // Catches both a pattern without lines (-1) and one whose lines are all blank (0).
        if (length <= 0) throw DataError(file + ": " + where + ": expected one or more steps");

        for (size_t ci = 0; ci < music.channels.size(); ++ci) {
            Channel& channel = music.channels[ci];
            // A channel the pattern leaves out is silent for its whole length, and its note is
            // closed so that a "." in a later pattern can't lengthen it across the gap.
            if (!pattern.contains(channel.name)) {
                open[ci] = -1;
                continue;
            }
            std::vector<std::string> steps = Steps(pattern.at(channel.name).get<std::string>());
            for (int s = 0; s < length; ++s) {
                const std::string& token = steps[static_cast<size_t>(s)];
                // Steps count from the start of the piece: after 32 steps of earlier patterns, the
                // fourth step here (s = 3) is step 35.
                int step = music.totalSteps + s;
                if (token == "-") {
                    open[ci] = -1;
                } else if (token == ".") {
                    // Lengthens the open note by one step, so a note followed by ". . -" lasts 3
                    // steps. After a rest, or before the first note, nothing is open and the mark
                    // adds nothing.
                    if (open[ci] >= 0) channel.notes[static_cast<size_t>(open[ci])].steps += 1;
                } else if (channel.hits.empty()) {
                    auto frequency = Pitch::NoteFrequency(token);
                    if (!frequency)
                        throw DataError(file + ": key \"" + channel.name + "\" in " + where +
                                        ": step " + std::to_string(s + 1) + " \"" + token +
                                        "\": expected a note name, \".\" or \"-\"");
                    // Kept as an index rather than a pointer, because adding notes can move the
                    // vector's storage.
                    open[ci] = static_cast<int>(channel.notes.size());
                    channel.notes.push_back(Note{step, 1, *frequency, {}});
                } else {
                    if (!channel.hits.count(token))
                        throw DataError(file + ": key \"" + channel.name + "\" in " + where +
                                        ": step " + std::to_string(s + 1) + " \"" + token +
                                        "\": expected a hit of the channel, \".\" or \"-\"");
                    // Hits are never tied: each keeps a length of one step, and a "." after it
                    // only passes time.
                    open[ci] = -1;
                    channel.notes.push_back(Note{step, 1, 0.0f, token});
                }
            }
        }
        // Moved on only after all channels are done, so that they share the pattern's starting
        // step.
        music.totalSteps += length;
    }
    return music;
}

}  // namespace gv
