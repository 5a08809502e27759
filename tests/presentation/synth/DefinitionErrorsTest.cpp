// A malformed sound definition stops loading with a message naming the file, the key and what was
// expected, so the author can find it without a debugger.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "presentation/synth/SoundBank.h"

namespace gv {
namespace {

// Every document is well-formed JSON, so the error has to come from the check of the definition
// and not from the parser. The path decides how it is read: under sounds/effects as voices, under
// sounds/music as channels, patterns and an order.
struct BadCase {
    const char* path;
    const char* document;
    const char* message;  // a part of the message that names the place and the problem
};

TEST(SoundDefinitions, AMalformedOneNamesItsFileAndKey) {
    // List places in the messages count from zero and pattern steps from one: the bad envelope in
    // the second voice is reported in voices[1], while "Q4" in "A4 Q4" is step 2.
    const BadCase cases[] = {
        {"sounds/effects/Click", R"({"voices": []})",
         R"(key "voices" in the root: expected a list)"},
        {"sounds/effects/Click", R"({"voices": [{"wave": "saw"}]})",
         R"(key "wave" in voices[0]: expected one of "square", "triangle", "sine", "noise", found string)"},
        {"sounds/effects/Click", R"({"voices": [{}, {"envelope": {"attack": "fast"}}]})",
         R"(key "attack" in voices[1]/envelope: expected a number)"},
        {"sounds/effects/Click", R"({"voices": [{"envelope": {"atack": 0.1}}]})",
         R"(key "atack" in voices[0]/envelope: unknown key)"},
        {"sounds/effects/Click", R"({"voices": [{"note": "H4"}]})",
         R"(key "note" in voices[0]: expected a note name)"},
        {"sounds/effects/Click", R"({"voices": [{"volume": 1.5}]})",
         R"(key "volume" in voices[0]: expected a volume from 0 to 1)"},
        {"sounds/effects/Click", R"({"voices": [{"filter": {"type": "comb"}}]})",
         R"(key "type" in voices[0]/filter: expected one of "lowpass")"},
        {"sounds/music/BGM", R"({"channels": [{"name": "lead", "instrument": {}}],
            "patterns": {"A": {"lead": "A4 Q4"}}, "order": ["A"]})",
         R"(key "lead" in patterns/A: step 2 "Q4": expected a note name)"},
        {"sounds/music/BGM", R"({"channels": [{"name": "lead", "instrument": {}},
            {"name": "drums", "hits": {"k": {}}}],
            "patterns": {"A": {"lead": "A4 . .", "drums": "k ."}}, "order": ["A"]})",
         R"(key "lead" in patterns/A: expected 2 steps like "drums", found 3)"},
        {"sounds/music/BGM", R"({"channels": [{"name": "lead", "instrument": {}}],
            "patterns": {"A": {"lead": "A4"}}, "order": ["A", "B"]})",
         R"(key "order": pattern "B" is not in "patterns")"},
        {"sounds/music/BGM", R"({"channels": [{"name": "lead"}],
            "patterns": {"A": {"lead": "A4"}}, "order": ["A"]})",
         R"(key "instrument" in channels[0]: expected either an "instrument")"},
    };
    for (const auto& c : cases) {
        // A new library for each case keeps one bad document from being reported in place of the
        // next.
        ResourceLibrary library;
        std::string file = std::string("data/") + c.path + ".json";
        library.Add(c.path, Json::parse(c.document), file);
        // Finish has to accept these documents, as it stands outside the try; the sound
        // definitions are judged by the two SoundBank calls below.
        library.Finish();
        EXPECT_THROW(SoundBank::CheckDefinitions(library), DataError) << c.document;
        try {
            SoundBank::Load(library, 8000);
            // Records the failure and goes on, so one accepted document does not hide the cases
            // after it.
            ADD_FAILURE() << "accepted: " << c.document;
        } catch (const DataError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must open with the file name given to Add, not with the resource path.
            EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace gv
