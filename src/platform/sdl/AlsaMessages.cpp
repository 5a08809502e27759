#include "platform/sdl/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "platform/dynamic/SharedLibrary.h"

namespace gv {
namespace {

// The shape of ALSA's error handler and of the call that installs it.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err,
                             const char* format, ...);
using SetHandler = int (*)(AlsaHandler);

void ToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Debug(std::string("ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" +
               (function ? function : "?") + ") " + text);
}

}  // namespace

void RouteAlsaMessagesToLog() {
    static const bool installed = [] {
        std::string error;
        // The same library SDL opens for its ALSA driver: the handler is that library's own state.
        std::optional<SharedLibrary> alsa = SharedLibrary::Open({"libasound.so.2"}, error);
        if (!alsa) return false;
        SetHandler set = nullptr;
        std::string missing;
        alsa->Find("snd_lib_error_set_handler", set, missing);
        return set && set(&ToLog) == 0;
    }();
    (void)installed;
}

}  // namespace gv
