#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

namespace gv {
namespace {

// The names the mixer ships under on each system, the versioned one first.
constexpr const char* kLibraryNames[] = {
    "libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll",
};

template <typename Function>
bool Find(void* handle, const char* name, Function& to, std::string& missing) {
    to = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!to && missing.empty()) missing = name;
    return to != nullptr;
}

struct Loaded {
    MixerLibrary library;
    std::string error;
    bool ok = false;
};

Loaded LoadOnce() {
    Loaded loaded;
    void* handle = nullptr;
    std::string tried;
    for (const char* name : kLibraryNames) {
        handle = SDL_LoadObject(name);
        if (handle) break;
        tried += tried.empty() ? name : std::string(", ") + name;
    }
    if (!handle) {
        loaded.error = "the sound mixer library is not installed (looked for " + tried + ")";
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string missing;
    Find(handle, "Mix_OpenAudio", m.OpenAudio, missing);
    Find(handle, "Mix_CloseAudio", m.CloseAudio, missing);
    Find(handle, "Mix_QuerySpec", m.QuerySpec, missing);
    Find(handle, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Find(handle, "Mix_HookMusic", m.HookMusic, missing);
    Find(handle, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, missing);
    Find(handle, "Mix_FreeChunk", m.FreeChunk, missing);
    Find(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
    Find(handle, "Mix_HaltChannel", m.HaltChannel, missing);
    Find(handle, "Mix_Volume", m.Volume, missing);
    if (!missing.empty()) {
        loaded.error = "the sound mixer library has no " + missing + " (too old a version?)";
        SDL_UnloadObject(handle);
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace gv
