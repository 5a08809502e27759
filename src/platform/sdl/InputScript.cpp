/*
 * Reads a timed input script from text into a list of actions ordered by frame. Load fetches the
 * file and hands its text to Parse, which checks one line at a time and stops at the first bad
 * one. Key and object names are stored as written, without checking that they exist.
 */
#include "platform/sdl/InputScript.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace gv {

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, out, error);
}

// Actions are appended to whatever out already holds, and the sort at the end covers both. After a
// failure, out keeps the actions of the lines before the bad one, unsorted.
bool InputScript::Parse(const std::string& text, const std::string& name, InputScript& out,
                        std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so messages give the line's place in the file.
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        // Returns false so that a caller can set the message and leave in one statement.
        auto fail = [&](const std::string& problem) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return false;
        };
        ScriptAction a;
        a.line = number;
        try {
            size_t used = 0;
            a.frame = std::stoi(first, &used);
            // stoi stops at the first character it can't use, so "12x" gives 12 with used at 2;
            // comparing with the length rejects it. Text without a number, or one too large for
            // int, throws instead.
            if (used != first.size() || a.frame < 0) return fail("expected a frame number, found \"" + first + "\"");
        } catch (...) {
            return fail("expected a frame number, found \"" + first + "\"");
        }
        if (!(words >> a.action)) return fail("expected an action after the frame number");
        if (a.action == "click" || a.action == "down" || a.action == "up" || a.action == "move") {
            if (!(words >> a.x >> a.y)) return fail("\"" + a.action + "\" needs x and y");
        } else if (a.action == "key" || a.action == "press" || a.action == "release") {
            if (!(words >> a.key)) return fail("\"" + a.action + "\" needs a key name");
        } else if (a.action == "tap" || a.action == "focus") {
            if (!(words >> a.target)) return fail("\"" + a.action + "\" needs an object name");
        } else if (a.action == "await") {
            if (!(words >> a.target)) return fail("\"await\" needs an object name");
            std::string limit;
            // Without a limit the default of 600 stays. "pressing" can only follow a limit, since
            // the word right after the object is always read as the number.
            if (words >> limit) {
                size_t used = 0;
                try {
                    a.limit = std::stoi(limit, &used);
                } catch (...) {
                    used = 0;
                }
                if (used == 0 || used != limit.size() || a.limit <= 0)
                    return fail("\"await\" takes a number of frames, not \"" + limit + "\"");
            }
            std::string word;
            if (words >> word) {
                if (word != "pressing") return fail("expected \"pressing\", found \"" + word + "\"");
                std::string period;
                // Stays 0 when no period follows, so a missing number and a malformed one end in
                // the same message.
                size_t used = 0;
                if (words >> period) {
                    try {
                        a.period = std::stoi(period, &used);
                    } catch (...) {
                        used = 0;
                    }
                }
                if (used == 0 || used != period.size() || a.period < 2)
                    return fail("\"pressing\" needs the frames each key is held (2 or more)");
                for (std::string key; words >> key;) a.pressing.push_back(key);
                if (a.pressing.empty()) return fail("\"pressing\" needs the keys to hold");
            }
        } else if (a.action == "screenshot") {
            // The name is optional, and without one the target stays empty. The lambda takes
            // unsigned char because isalnum is undefined for negative values.
            if (words >> a.target &&
                !std::all_of(a.target.begin(), a.target.end(), [](unsigned char c) {
                    return std::isalnum(c) || c == '-' || c == '_';
                }))
                return fail("a screenshot's name has only letters, digits, \"-\" and \"_\"");
        } else if (a.action != "quit") {
            return fail("unknown action \"" + a.action + "\"");
        }
        out.actions.push_back(a);
    }
    // Lines may stand in any order in the file. The stable sort keeps those of the same frame in
    // file order, so a "down" written before an "up" at frame 40 still comes first.
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace gv
