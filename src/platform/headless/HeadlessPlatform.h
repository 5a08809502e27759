#pragma once
// The headless platform: no window, no sound device. Files and preferences live in the data
// directory on disk and the wall clock is the system's. Tests, the autoplay and `--headless`
// runs use it.

#include <string>

namespace gv {

class World;

// Installs the file, preference, clock, cipher and (recording) audio ports on the World;
// returns false (and logs why) when no data directory can be used.
// With scratch, whole-file writes are kept in memory until the files are flushed (a throwaway
// directory that nothing needs to survive a crash).
bool InstallHeadlessPlatform(World& world, const std::string& dataDirectory, bool scratch = false);

}  // namespace gv
