#include "platform/dynamic/SharedLibrary.h"

#include <dlfcn.h>

namespace gv {

std::optional<SharedLibrary> SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
    std::string tried;
#ifdef __EMSCRIPTEN__
    // The browser build links its libraries; a dlopen there would abort the page, not fail.
    (void)names;
    error = "libraries are linked in the browser build, none is opened at run time";
    return std::nullopt;
#endif
    for (const char* name : names) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return SharedLibrary(handle);
        tried += tried.empty() ? name : std::string(", ") + name;
    }
    error = "looked for " + tried;
    return std::nullopt;
}

void* SharedLibrary::Symbol(const char* name) const {
    return handle ? dlsym(handle, name) : nullptr;
}

void SharedLibrary::Close() {
    if (handle) dlclose(handle);
    handle = nullptr;
}

}  // namespace gv
