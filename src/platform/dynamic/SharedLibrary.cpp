#include "platform/dynamic/SharedLibrary.h"

#include <dlfcn.h>

namespace gv {

std::optional<SharedLibrary> SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
    std::string tried;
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
