/*
 * Fills a table of SDL2_mixer function pointers, from linked symbols in the browser build and from
 * a shared library opened at run time elsewhere. LoadOnce does the work and marks the result ok
 * only after the lookups leave nothing missing; Load runs it once and hands out that kept result.
 */
#include "platform/sdl/MixerLibrary.h"

#include "platform/dynamic/SharedLibrary.h"

namespace gv {
namespace {

LoadedCalls<MixerLibrary> LoadOnce() {
    LoadedCalls<MixerLibrary> loaded;
#ifdef __EMSCRIPTEN__
    // Linked into the browser build: there is nothing to load.
    loaded.calls.OpenAudio = Mix_OpenAudio;
    loaded.calls.CloseAudio = Mix_CloseAudio;
    loaded.calls.QuerySpec = Mix_QuerySpec;
    loaded.calls.HookMusic = Mix_HookMusic;
    loaded.ok = true;
    return loaded;
#endif
    std::string tried;
    std::optional<SharedLibrary> so = SharedLibrary::Open(
        {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib"}, tried);
    if (!so) {
        loaded.error = "the sound mixer library is not installed (" + tried + ")";
        return loaded;
    }
    MixerLibrary& m = loaded.calls;
    std::string missing;
    so->Find("Mix_OpenAudio", m.OpenAudio, missing);
    so->Find("Mix_CloseAudio", m.CloseAudio, missing);
    so->Find("Mix_QuerySpec", m.QuerySpec, missing);
    so->Find("Mix_HookMusic", m.HookMusic, missing);
    // A partly filled table is never marked ok: one absent call fails the whole load.
    if (!missing.empty()) {
        loaded.error = "the sound mixer library has no " + missing + " (too old a version?)";
        so->Close();
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    // Initialised on the first call only, so a failure is kept too and later calls do not try
    // again.
    static const LoadedCalls<MixerLibrary> loaded = LoadOnce();
    return loaded.Get(error);
}

}  // namespace gv
