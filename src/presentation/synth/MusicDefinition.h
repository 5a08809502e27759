#pragma once
// MusicDefinition: a looping tune as authored in data/sounds/music/<Name>.json — a tempo, a few
// channels (an instrument voice playing notes, or a set of named drum hits), patterns of steps per
// channel and the order in which the patterns play. Rendered into one buffer that loops.
//
// A pattern line is a list of steps separated by spaces: a note name starts a note, "." holds the
// previous note (or is an empty step for drums), "-" is a rest; on a drum channel a step names a
// hit.

#include <map>
#include <string>
#include <vector>

#include "presentation/synth/Voice.h"

namespace gv {

class MusicDefinition {
  public:
    struct Note {
        int step = 0;            // the step the note starts on, from the start of the tune
        int steps = 1;           // how many steps it lasts
        float frequency = 0.0f;  // notes
        std::string hit;         // drums
    };
    struct Channel {
        std::string name;
        Voice instrument;   // note channels
        float gate = 0.9f;  // share of a note's steps its gate stays open
        std::map<std::string, std::vector<Voice>> hits;  // drum channels: a hit layers voices
        std::vector<Note> notes;                         // every note of the whole tune, in order
        // A cave-like echo: the channel repeats after echoDelay seconds, each repeat echoFeedback
        // as loud as the one before. Its repeats run on round the loop.
        float echoDelay = 0.0f;
        float echoFeedback = 0.0f;
    };

    float tempo = 100.0f;  // beats per minute
    int stepsPerBeat = 4;
    float volume = 1.0f;
    int totalSteps = 0;
    std::vector<Channel> channels;

    // Throws DataError naming file and key.
    static MusicDefinition FromJson(const Json& document, const std::string& file);
    float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
    // The loop's length in seconds.
    float Duration() const { return StepSeconds() * static_cast<float>(totalSteps); }
};

}  // namespace gv
