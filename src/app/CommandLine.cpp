/*
 * Turns the program's arguments into an Options value or a single error text. ParseCommandLine
 * walks the arguments from left to right, fills the options and stops at the first argument it
 * cannot accept. If the walk finishes without an error, CheckCombinations looks at the flags
 * together and may still refuse them. Both report through ParseResult::error, so a caller must
 * look at that before using the options, which may be half filled after a failure.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <set>

namespace gv {
namespace {

// Accepts the text only when the whole of it is one number that fits T. from_chars skips no spaces
// and takes no plus sign, and it reports empty or overflowing text through ec; the end check
// refuses leftovers, so "12" passes and "12x" fails. In that last case out has already been set to
// 12, so a caller must not use out after false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Flags that only mean something together: each problem names the flag and what it needs, so
// a run that could only idle or ignore a flag never starts.
std::string CheckCombinations(const Options& o, const std::set<std::string>& given) {
    // Asks whether the flag was typed, which the option's value cannot tell: "--runs 1" leaves
    // runs at its default of 1 and must still be refused without --autoplay.
    auto has = [&](const char* flag) { return given.count(flag) > 0; };
    // Without fixed steps an unpaced window would measure each frame as a sliver of time.
    if (o.unpaced && !o.fixedStep) return "--unpaced needs --fixed-step";
    if (o.autoplay && !o.headless) return "--autoplay runs headless: add --headless";
    const bool replay = !o.replayPath.empty();
    if (replay) {
        // A replay starts from the recorded record; it must never be saved over a player's one.
        if (!o.dataDir.empty())
            return "--replay plays in a throwaway data directory: leave out --data-dir";
        // Tested before the list below, so a replay combined with --record gets this message
        // whatever other flags were typed.
        if (!o.recordPath.empty()) return "--replay and --record cannot be used together";
        // When several of these were typed, the first in this list is named, not the first on the
        // command line.
        for (const char* flag : {"--autoplay", "--seed", "--stages", "--runs", "--player",
                                 "--endless"})
            if (has(flag))
                return std::string("--replay takes the seed, stages, runs and player from the "
                                   "recording: leave out ") + flag;
    } else {
        // --seed is left out of this list because a plain run takes a seed too; only a replay
        // refuses it.
        for (const char* flag : {"--record", "--stages", "--runs", "--player", "--endless"})
            if (has(flag) && !o.autoplay) return std::string(flag) + " needs --autoplay";
        if (o.endless && o.player.empty())
            return "--endless needs --player: each endless cluster is played on its own";
    }
    // A replay counts as an autoplay here, although --replay does not set o.autoplay.
    if (o.timing && !o.autoplay && !replay) return "--timing needs --autoplay or --replay";
    if ((o.autoplay || replay) && has("--frames"))
        return "--frames stops a plain run: the autoplay ends when its runs are played";
    // The window's own flags do nothing without a window.
    if (o.headless || o.autoplay || replay)
        for (const char* flag : {"--window", "--screenshot-every", "--screenshot-dir",
                                 "--script", "--fixed-step", "--unpaced"})
            if (has(flag)) return std::string(flag) + " needs the window: leave out --headless";
    // An empty text means that the flags fit together; the caller stores it as the error
    // unchanged.
    return {};
}

}  // namespace

// The help text is one string literal joined from adjacent pieces, so each piece needs its own
// line break at the end. The defaults it names, such as 540x960 and stages 1-5, are typed by hand
// and must be changed together with those in Options.
std::string Usage() {
    return "usage: gloomvault [flags]\n"
           "  --help             show this text\n"
           "  --headless         run without a window (tests, measurements)\n"
           "  --verbose          also print the developer diagnostics (debug lines)\n"
           "  --frames N         with --headless: stop after N frames\n"
           "  --seed S           seed of the random streams (replays a run exactly)\n"
           "  --data-dir DIR     where progress is kept (default: the per-user data directory;\n"
           "                     also GLOOMVAULT_DATA_DIR)\n"
           "  --assets DIR       the authored data folder (default: the one built in;\n"
           "                     also GLOOMVAULT_ASSETS)\n"
           "  --window WxH       window size in pixels (default 540x960; F11: full screen)\n"
           "  --screenshot-every N DIR\n"
           "                     save the window as DIR/frame-NNNNNN.png every N frames\n"
           "  --screenshot-dir DIR  where the screenshots of a --script go\n"
           "  --fixed-step       the window advances the game 1/60 s per frame (scripts)\n"
           "  --unpaced          with --fixed-step: draw the next frame at once instead of\n"
           "                     waiting out the 1/60 s (tests run as fast as they can)\n"
           "  --script FILE      play timed input from FILE (\"30 click 360 640\", \"50 key Right\",\n"
           "                     \"52 press Up\", \"55 tap Canvas/Ok\", \"58 await Canvas/Panel\",\n"
           "                     \"59 focus Canvas/Ok\", \"60 screenshot menu\", \"90 quit\")\n"
           "  --autoplay         with --headless: play whole runs with the built-in player,\n"
           "                     one JSON line per stage, then a summary; progress goes to a\n"
           "                     throwaway data directory unless --data-dir is given\n"
           "  --stages A-B       the stage indices the autoplay plays (default 1-5)\n"
           "  --runs N           how many runs the autoplay plays (default 1)\n"
           "  --player P         new, continuing or progressed: play every stage on its own\n"
           "                     as a new player, as one who won the stages before it in one\n"
           "                     run and spent only what they paid, or as one who spent what\n"
           "                     earlier stages paid on the cheapest upgrades\n"
           "  --endless          with --player: play the endless clusters too\n"
           "  --record FILE      write the autoplay's seed, record, moves and board hashes\n"
           "  --replay FILE      play a recorded session back headless; stops at the first\n"
           "                     turn whose board differs\n"
           "  --timing           with --autoplay or --replay: print the frames played and the\n"
           "                     seconds they took, without the program's start (benchmarks)\n";
}

// Returns the first problem found, or an empty error. A flag given twice is not refused: the later
// value replaces the earlier one, while a switch simply stays on. Asking for help does not end the
// parsing, so help and an error can both be set in the result.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // The flags as typed, for CheckCombinations. Values do not get in, because reading a value
    // moves the loop past it.
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        given.insert(flag);
        // Takes the argument after the current flag and moves i onto it, so that the loop's own
        // ++i goes on to the next flag. At the end of the list it sets the error and returns null,
        // and the caller only has to break. The text passed in completes the message, as in
        // "--runs needs a number of runs".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = flag + " needs " + what;
                return nullptr;
            }
            // The next argument is taken as it stands, even one that starts with dashes:
            // "--data-dir --headless" names a directory called "--headless" and does not turn
            // headless on.
            return &args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) break;
            // Zero is accepted. Negative numbers are not, so the -1 that means "until the game
            // quits" can only come from leaving the flag out.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                result.error = "--frames needs a number of frames, not \"" + *v + "\"";
                break;
            }
        } else if (flag == "--seed") {
            const std::string* v = value("a number");
            if (!v) break;
            // Parsed into a local first, so that o.seed stays empty unless a valid number was
            // given. The type is unsigned, which makes from_chars refuse a minus sign.
            uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                result.error = "--seed needs a whole number, not \"" + *v + "\"";
                break;
            }
            o.seed = seed;
        } else if (flag == "--data-dir") {
            const std::string* v = value("a directory");
            if (!v) break;
            o.dataDir = *v;
        } else if (flag == "--assets") {
            const std::string* v = value("a directory");
            if (!v) break;
            o.assetsDir = *v;
        } else if (flag == "--window") {
            const std::string* v = value("a size such as 540x960");
            if (!v) break;
            // For "540x960" the x is at 3, which gives "540" and "960". The npos test has to come
            // first: npos + 1 wraps to 0, and the height would then be read from the start of the
            // text. A second x, as in "540x960x2", fails because "960x2" is not a whole number.
            // The smallest size taken is 90x160, the default's shape at a sixth of its size.
            size_t x = v->find('x');
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.windowWidth) ||
                !ParseNumber(v->substr(x + 1), o.windowHeight) || o.windowWidth < 90 ||
                o.windowHeight < 160) {
                result.error = "--window needs a size such as 540x960, not \"" + *v + "\"";
                break;
            }
        } else if (flag == "--screenshot-every") {
            const std::string* v = value("a number of frames and a directory");
            if (!v) break;
            if (!ParseNumber(*v, o.screenshotEvery) || o.screenshotEvery <= 0) {
                result.error = "--screenshot-every needs a number of frames, not \"" + *v + "\"";
                break;
            }
            // The second value of the same flag: value() moved i onto the count, so this call
            // reads the argument after it.
            const std::string* dir = value("a directory after the number of frames");
            if (!dir) break;
            o.screenshotDir = *dir;
        } else if (flag == "--screenshot-dir") {
            const std::string* v = value("a directory");
            if (!v) break;
            // The same field that --screenshot-every fills, so when both flags are given the later
            // one decides the directory.
            o.screenshotDir = *v;
        } else if (flag == "--fixed-step") {
            o.fixedStep = true;
        } else if (flag == "--unpaced") {
            o.unpaced = true;
        } else if (flag == "--script") {
            const std::string* v = value("a file");
            if (!v) break;
            o.scriptPath = *v;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--stages") {
            const std::string* v = value("a range such as 1-5");
            if (!v) break;
            // "2-4" splits at 1 into "2" and "4". A single number such as "3" has no dash:
            // substr(0, npos) is then the whole text, and last copies it, giving the range 3 to 3.
            // "-3" leaves an empty first part and fails, and "5-2" fails because the end lies
            // before the start.
            size_t dash = v->find('-');
            std::string first = v->substr(0, dash);
            std::string last = dash == std::string::npos ? first : v->substr(dash + 1);
            if (!ParseNumber(first, o.firstStage) || !ParseNumber(last, o.lastStage) ||
                o.firstStage < 1 || o.lastStage < o.firstStage) {
                result.error = "--stages needs a range such as 1-5, not \"" + *v + "\"";
                break;
            }
        } else if (flag == "--runs") {
            const std::string* v = value("a number of runs");
            if (!v) break;
            // At least one run is required, so an autoplay that parses has something to play.
            if (!ParseNumber(*v, o.runs) || o.runs < 1) {
                result.error = "--runs needs a number of runs, not \"" + *v + "\"";
                break;
            }
        } else if (flag == "--player") {
            const std::string* v = value("new, continuing or progressed");
            if (!v) break;
            // Checked against the exact spellings here, so after a successful parse player is
            // empty or one of these three.
            if (*v != "new" && *v != "continuing" && *v != "progressed") {
                result.error = "--player needs new, continuing or progressed, not \"" + *v + "\"";
                break;
            }
            o.player = *v;
        } else if (flag == "--endless") {
            o.endless = true;
        } else if (flag == "--record") {
            const std::string* v = value("a file");
            if (!v) break;
            o.recordPath = *v;
        } else if (flag == "--replay") {
            const std::string* v = value("a file");
            if (!v) break;
            o.replayPath = *v;
        } else if (flag == "--timing") {
            o.timing = true;
        } else {
            // Stray words without dashes end up here too, since values are consumed by the flag
            // before them.
            result.error = "unknown flag " + flag;
            break;
        }
    }
    // Only a command line that parsed to its end is checked for combinations; otherwise the result
    // would judge half-filled options and replace the more precise message.
    if (result.error.empty()) result.error = CheckCombinations(o, given);
    return result;
}

}  // namespace gv
