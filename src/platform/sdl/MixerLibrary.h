#pragma once
// MixerLibrary: SDL2_mixer, loaded (SharedLibrary) when the sound first opens rather than linked.
// The mixer's dependency tree (its decoders and their libraries) is large, and loading it at exec
// would hold back the first frame by longer than the rest of the start-up together; loaded here,
// it costs its time once the window already shows. Only the calls the game makes are looked up;
// their names are the mixer's own without the prefix.
//
// Load() returns the library, or nullptr with the reason in error when it is missing or lacks a
// call (the game then stays silent). Loaded once per process and never unloaded: the audio
// thread may still be in it while the process ends.

#include <SDL_mixer.h>

#include <string>

namespace gv {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    void (*HookMusic)(void (*fill)(void*, Uint8*, int), void* user) = nullptr;

    static const MixerLibrary* Load(std::string& error);
};

}  // namespace gv
