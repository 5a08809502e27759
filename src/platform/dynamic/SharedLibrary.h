#pragma once
// SharedLibrary: a library opened at run time rather than linked, for the big ones the game can
// start without (libcurl, ALSA's message hook). Open tries the names it ships under in order; the calls
// are then looked up by name. A library once opened stays for the process: threads of it (the
// audio thread) may still run while the process ends.

#include <initializer_list>
#include <optional>
#include <string>

namespace gv {

class SharedLibrary {
public:
    // The first of the names that opens; nullopt with the names tried in error.
    static std::optional<SharedLibrary> Open(std::initializer_list<const char*> names, std::string& error);

    // Looks a call up into to; when it is missing, the first missing name is kept in missing.
    template <typename Function>
    void Find(const char* name, Function& to, std::string& missing) const {
        to = reinterpret_cast<Function>(Symbol(name));
        if (!to && missing.empty()) missing = name;
    }

    // Lets the library go (when it lacks a call the game needs).
    void Close();

private:
    explicit SharedLibrary(void* handle) : handle(handle) {}
    void* Symbol(const char* name) const;
    void* handle = nullptr;
};

// The calls of a library looked up once for the process, or why that failed.
template <typename Calls>
struct LoadedCalls {
    Calls calls;
    std::string error;
    bool ok = false;

    // The calls, or nullptr with the reason in why.
    const Calls* Get(std::string& why) const {
        if (!ok) why = error;
        return ok ? &calls : nullptr;
    }
};

}  // namespace gv
