#pragma once
// Voice: one layer of a synthesized sound — a waveform (square with its duty, triangle, sine or
// noise) shaped by an ADSR envelope, with a pitch slide, vibrato, arpeggio steps, an optional
// filter sweep and its own volume, starting at an offset into the sound. Read from a JSON object;
// a bad value is a DataError naming the file and the key.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Fields.h"

namespace gv {

enum class Wave { Square, Triangle, Sine, Noise };
enum class Slide { Exponential, Linear };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

struct Envelope {
    float attack = 0.002f;  // seconds from silence to full level
    float decay = 0.0f;     // seconds from full level down to the sustain level
    float sustain = 1.0f;   // level held while the voice's gate is open
    float release = 0.01f;  // seconds from the level at gate close down to silence
};

class Voice {
  public:
    Wave wave = Wave::Square;
    float duty = 0.5f;      // square only: the high part of the period
    float endDuty = -1.0f;  // < 0: the duty stays
    float offset = 0.0f;    // seconds from the start of the sound
    float length = 0.1f;    // seconds the gate stays open; the release follows
    float volume = 1.0f;
    Envelope envelope;

    // Hz ("note": "A4" sets it by name); for noise, how often a new random value is drawn.
    float frequency = 440.0f;
    float endFrequency = -1.0f;  // < 0: no slide ("endNote" sets it by name)
    float slideTime = -1.0f;     // seconds; < 0: the whole gate
    Slide slide = Slide::Exponential;

    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones either side
    float vibratoDelay = 0.0f;  // seconds before the vibrato starts

    std::vector<float> arpeggio;  // semitone steps over the base pitch, in turn
    float arpeggioStep = 0.05f;   // seconds per step
    bool arpeggioLoop = false;    // false: the last step holds

    FilterKind filter = FilterKind::None;
    float cutoff = 2000.0f;  // Hz
    float endCutoff =
        -1.0f;               // < 0: the cutoff stays; otherwise an exponential sweep over the voice
    float resonance = 0.7f;  // filter Q

    uint32_t seed = 1;  // noise only: the random stream, so a sound is the same at every load

    // Seconds from the start of the sound until this voice is silent.
    float End() const { return offset + length + envelope.release; }

    // Reads the fields present in object over the current values (so an instrument can provide
    // defaults for its notes). where names the object inside the file for messages.
    void Read(const Json& object, const std::string& file, const std::string& where);
};

// Shared by the sound readers: a key not in known is a DataError naming the file and the key.
void RejectUnknownKeys(const Json& object, const std::string& file, const std::string& where,
                       std::initializer_list<const char*> known);

}  // namespace gv
