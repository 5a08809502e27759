#pragma once
// Pitch: note names ("A4", "C#5", "Eb3") to frequencies in equal temperament with A4 = 440 Hz,
// so sounds and tunes can be written as music rather than as numbers.

#include <optional>
#include <string>

namespace gv {

class Pitch {
  public:
    // The frequency of a note name; nothing when the name is not a note from C0 to B9.
    static std::optional<float> NoteFrequency(const std::string& name);
    // The frequency a number of semitones (may be fractional) away from base.
    static float Transpose(float base, float semitones);
};

}  // namespace gv
