#pragma once
// CommandLine: the game's flags. Parsing never exits; main decides what to do with errors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gv {

struct Options {
    bool help = false;
    bool headless = false;
    bool verbose = false;           // show the debug lines too
    int frames = -1;                // headless: frames to run; -1 until the game quits
    std::optional<uint64_t> seed;   // drawn (and logged) when not given
    std::string dataDir;            // private data directory override
    std::string assetsDir;          // authored data folder override
    int windowWidth = 540;          // window size in screen pixels
    int windowHeight = 960;
    int screenshotEvery = 0;        // save a screenshot every N frames (0: never)
    std::string screenshotDir;
    std::string scriptPath;         // timed input for the window
    bool fixedStep = false;         // the window steps exactly 1/60 s per frame
    bool unpaced = false;           // the window does not wait out each 1/60 s (tests)
    bool autoplay = false;          // play whole runs with the built-in player
    int firstStage = 1;             // --stages A-B: the stage indices the autoplay plays
    int lastStage = 5;
    int runs = 1;
    std::string player;             // --player new|continuing|progressed: each stage on its own
    bool endless = false;           // with --player: the endless clusters too
    std::string recordPath;         // write the autoplay session here
    std::string replayPath;         // play a recorded session back (implies the autoplay)
    bool timing = false;            // the autoplay says how long its play took (benchmarks)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace gv
