#pragma once
// The headless platform: no window, no sound device. Files and preferences live in the data
// directory on disk and the wall clock is the system's. Tests, the autoplay and `--headless`
// runs use it.

#include <memory>
#include <string>

namespace gv {

class IFiles;
class World;

// Wraps the data directory's files (the browser's storage sync).
using FilesDecorator = std::unique_ptr<IFiles> (*)(std::unique_ptr<IFiles>);

// Installs the file, preference, clock, cipher and (recording) audio ports on the World;
// returns false (and logs why) when no data directory can be used.
// With scratch, whole-file writes are kept in memory until the files are flushed (a throwaway
// directory that nothing needs to survive a crash).
bool InstallHeadlessPlatform(World& world, const std::string& dataDirectory, bool scratch = false,
                             FilesDecorator decorate = nullptr);

}  // namespace gv
