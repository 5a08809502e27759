/*
 * Puts the level's prefix before the text and passes the joined line to the engine's Log.
 */
#include "service/Logger.h"

#include "engine/Log.h"

namespace gv::Orvane {

namespace {
std::string Join(const char* prefix, std::string_view text) {
    std::string line(prefix);
    line += text;
    return line;
}
}  // namespace

void Logger::info(std::string_view text) {
    Log::Info(Join(PREFIX_INFO, text));
}
void Logger::debug(std::string_view text) {
    // The switch is tested before Join, so a muted debug call builds no string.
    if (isDebugMode) Log::Debug(Join(PREFIX_DEBUG, text));
}
void Logger::warning(std::string_view text) {
    Log::Warning(Join(PREFIX_WARNING, text));
}
void Logger::error(std::string_view text) {
    Log::Error(Join(PREFIX_ERROR, text));
}

}  // namespace gv::Orvane
