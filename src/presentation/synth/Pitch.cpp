/*
 * Parses a letter, an optional # or b and one octave digit, then scales 440 Hz by the distance
 * from A4 in semitones.
 */
#include "presentation/synth/Pitch.h"

#include <cmath>

namespace gv {

std::optional<float> Pitch::NoteFrequency(const std::string& name) {
    static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    if (at != name.size() - 1 || name[at] < '0' || name[at] > '9') return std::nullopt;
    int octave = name[at] - '0';
    // C#5 gives (5 - 4) * 12 + 1 - 9 = 4, about 554.4 Hz; Cb4 has semitone -1 and so lands on B3.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return Transpose(440.0f, static_cast<float>(fromA4));
}

float Pitch::Transpose(float base, float semitones) {
    return base * std::exp2(semitones / 12.0f);
}

}  // namespace gv
