/*
 * Fills a voice from its JSON object and refuses data that is misspelt, of the wrong kind or out
 * of range. Voice::Read first rejects unknown keys, then reads each known key through small
 * helpers that leave a field as it was when its key is absent. Nested objects such as the envelope
 * get the same treatment, with their own list of keys and a longer path for error messages. Errors
 * leave as a DataError, so a caller sees either a fully read voice or an exception.
 */
#include "presentation/synth/Voice.h"

#include <algorithm>
#include <initializer_list>

#include "presentation/synth/Pitch.h"

namespace gv {

// A misspelt key would otherwise be ignored silently and the sound would quietly differ.
void RejectUnknownKeys(const Json& object, const std::string& file, const std::string& where,
                       std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (found) continue;
        std::string list;
        // The message offers every allowed key, for example "expected one of attack, decay,
        // sustain, release".
        for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
        throw DataError(file + ": key \"" + it.key() + "\" in " + where +
                        ": unknown key (a misspelling?); expected one of " + list);
    }
}

namespace {

// Reads an optional number and checks it only when the key is present, so a default outside the
// range is still allowed. The test is written as a negated "inside" so that NaN fails as well. out
// is assigned before the check, which is harmless only because a failure throws.
void ReadRange(const Fields& fields, const char* key, float& out, float min, float max,
               const char* expected) {
    fields.Read(key, out);
    if (fields.Has(key) && !(out >= min && out <= max)) fields.Fail(key, expected);
}

// Reads an optional note name and stores its frequency in Hz, so notes and plain frequencies end
// up in the same field. Fail has to throw here, as the next line dereferences the result.
void ReadNote(const Fields& fields, const char* key, float& out) {
    if (!fields.Has(key)) return;
    std::string name;
    fields.Read(key, name);
    auto frequency = Pitch::NoteFrequency(name);
    if (!frequency) fields.Fail(key, "a note name such as \"A4\", \"C#5\" or \"Eb3\"");
    out = *frequency;
}

// Reads a name into one of the choices; anything else is a DataError listing them.
template <class T>
void ReadChoice(const Fields& fields, const char* key,
                std::initializer_list<std::pair<const char*, T>> choices, T& out) {
    if (!fields.Has(key)) return;
    std::string name;
    fields.Read(key, name);
    std::string expected;
    // The list of choices grows while searching, so it is complete exactly when nothing matched
    // and the message needs it. Names must match exactly, including case.
    for (const auto& [text, value] : choices) {
        if (name == text) {
            out = value;
            return;
        }
        expected += std::string(expected.empty() ? "" : ", ") + "\"" + text + "\"";
    }
    fields.Fail(key, "one of " + expected);
}

// Callers check Has first, since at() throws its own error for a missing key. The result refers
// into the document and is not a copy.
const Json& Object(const Fields& fields, const char* key) {
    const Json& value = fields.Raw().at(key);
    if (!value.is_object()) fields.Fail(key, "an object");
    return value;
}

}  // namespace

// Reads on top of the values the voice already has, so whatever the caller set beforehand acts as
// the default. An exception part of the way through leaves the earlier fields changed.
void Voice::Read(const Json& object, const std::string& file, const std::string& where) {
    if (!object.is_object()) throw DataError(file + ": " + where + ": expected an object");
    Fields fields(object, file, where);
    RejectUnknownKeys(object, file, where,
                      {"wave", "duty", "endDuty", "offset", "length", "volume", "envelope",
                       "frequency", "endFrequency", "slideTime", "slide", "vibrato", "arpeggio",
                       "filter", "seed", "note", "endNote"});

    ReadChoice<Wave>(fields, "wave",
                     {{"square", Wave::Square},
                      {"triangle", Wave::Triangle},
                      {"sine", Wave::Sine},
                      {"noise", Wave::Noise}},
                     wave);
    ReadRange(fields, "duty", duty, 0.01f, 0.99f, "a duty between 0.01 and 0.99");
    ReadRange(fields, "endDuty", endDuty, 0.01f, 0.99f, "a duty between 0.01 and 0.99");
    ReadRange(fields, "offset", offset, 0.0f, 60.0f, "seconds from 0 to 60");
    ReadRange(fields, "length", length, 0.0f, 60.0f, "seconds from 0 to 60");
    ReadRange(fields, "volume", volume, 0.0f, 1.0f, "a volume from 0 to 1");
    ReadRange(fields, "frequency", frequency, 1.0f, 22000.0f, "a frequency from 1 to 22000 Hz");
    ReadRange(fields, "endFrequency", endFrequency, 1.0f, 22000.0f,
              "a frequency from 1 to 22000 Hz");
    // Read after the plain frequencies, so a note wins when both are given: "frequency" 300 with
    // "note" "A4" gives 440. The same goes for endNote over endFrequency.
    ReadNote(fields, "note", frequency);
    ReadNote(fields, "endNote", endFrequency);
    ReadRange(fields, "slideTime", slideTime, 0.0f, 60.0f, "seconds from 0 to 60");
    ReadChoice<Slide>(fields, "slide",
                      {{"exponential", Slide::Exponential}, {"linear", Slide::Linear}}, slide);
    if (fields.Has("seed")) {
        // Read as a signed number so that -1 is refused instead of wrapping round to 4294967295.
        // Without the key the caller's seed stays, such as the list position set by
        // SoundDefinition::FromJson.
        int value = 0;
        fields.Read("seed", value);
        if (value < 0) fields.Fail("seed", "a whole number of 0 or more");
        seed = static_cast<uint32_t>(value);
    }

    if (fields.Has("envelope")) {
        const Json& e = Object(fields, "envelope");
        // The longer path makes an error point at the nested object, for example
        // "voices[0]/envelope".
        Fields env(e, file, where + "/envelope");
        RejectUnknownKeys(e, file, where + "/envelope", {"attack", "decay", "sustain", "release"});
        ReadRange(env, "attack", envelope.attack, 0.0f, 10.0f, "seconds from 0 to 10");
        ReadRange(env, "decay", envelope.decay, 0.0f, 10.0f, "seconds from 0 to 10");
        ReadRange(env, "sustain", envelope.sustain, 0.0f, 1.0f, "a level from 0 to 1");
        ReadRange(env, "release", envelope.release, 0.0f, 10.0f, "seconds from 0 to 10");
    }
    if (fields.Has("vibrato")) {
        const Json& v = Object(fields, "vibrato");
        Fields vib(v, file, where + "/vibrato");
        RejectUnknownKeys(v, file, where + "/vibrato", {"rate", "depth", "delay"});
        ReadRange(vib, "rate", vibratoRate, 0.0f, 50.0f, "a rate from 0 to 50 Hz");
        ReadRange(vib, "depth", vibratoDepth, 0.0f, 12.0f, "semitones from 0 to 12");
        ReadRange(vib, "delay", vibratoDelay, 0.0f, 10.0f, "seconds from 0 to 10");
    }
    if (fields.Has("arpeggio")) {
        const Json& a = Object(fields, "arpeggio");
        Fields arp(a, file, where + "/arpeggio");
        RejectUnknownKeys(a, file, where + "/arpeggio", {"steps", "step", "loop"});
        arp.Read("steps", arpeggio);
        // Each step is checked on its own, so one bad entry refuses the whole list, while an empty
        // list passes. The limit of 48 semitones is four octaves either way.
        for (float s : arpeggio)
            if (s < -48.0f || s > 48.0f) arp.Fail("steps", "semitone steps from -48 to 48");
        ReadRange(arp, "step", arpeggioStep, 0.005f, 10.0f, "seconds from 0.005 to 10");
        arp.Read("loop", arpeggioLoop);
    }
    if (fields.Has("filter")) {
        const Json& f = Object(fields, "filter");
        Fields flt(f, file, where + "/filter");
        RejectUnknownKeys(f, file, where + "/filter", {"type", "cutoff", "endCutoff", "resonance"});
        // Set before "type" is read, so a filter object without a type is a lowpass. Choosing
        // "none" switches the filter kind off, yet the remaining keys are still read and checked.
        filter = FilterKind::Lowpass;
        ReadChoice<FilterKind>(flt, "type",
                               {{"lowpass", FilterKind::Lowpass},
                                {"highpass", FilterKind::Highpass},
                                {"bandpass", FilterKind::Bandpass},
                                {"none", FilterKind::None}},
                               filter);
        ReadRange(flt, "cutoff", cutoff, 20.0f, 20000.0f, "a frequency from 20 to 20000 Hz");
        ReadRange(flt, "endCutoff", endCutoff, 20.0f, 20000.0f, "a frequency from 20 to 20000 Hz");
        ReadRange(flt, "resonance", resonance, 0.3f, 20.0f, "a Q from 0.3 to 20");
    }
}

}  // namespace gv
