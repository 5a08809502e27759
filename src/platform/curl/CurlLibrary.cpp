#include "platform/curl/CurlLibrary.h"

#include <dlfcn.h>

namespace gv {
namespace {

// The names libcurl ships under, the versioned one first.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib"};

template <typename Function>
void Find(void* handle, const char* name, Function& to, std::string& missing) {
    to = reinterpret_cast<Function>(dlsym(handle, name));
    if (!to && missing.empty()) missing = name;
}

struct Loaded {
    CurlLibrary library;
    std::string error;
    bool ok = false;
};

Loaded LoadOnce() {
    Loaded loaded;
    void* handle = nullptr;
    std::string tried;
    for (const char* name : kLibraryNames) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
        tried += tried.empty() ? name : std::string(", ") + name;
    }
    if (!handle) {
        loaded.error = "the network library is not installed (looked for " + tried + ")";
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    CURLcode (*global_init)(long flags) = nullptr;
    std::string missing;
    Find(handle, "curl_global_init", global_init, missing);
    Find(handle, "curl_easy_init", c.easy_init, missing);
    Find(handle, "curl_easy_setopt", c.easy_setopt, missing);
    Find(handle, "curl_easy_getinfo", c.easy_getinfo, missing);
    Find(handle, "curl_easy_cleanup", c.easy_cleanup, missing);
    Find(handle, "curl_easy_strerror", c.easy_strerror, missing);
    Find(handle, "curl_multi_init", c.multi_init, missing);
    Find(handle, "curl_multi_add_handle", c.multi_add_handle, missing);
    Find(handle, "curl_multi_remove_handle", c.multi_remove_handle, missing);
    Find(handle, "curl_multi_perform", c.multi_perform, missing);
    Find(handle, "curl_multi_info_read", c.multi_info_read, missing);
    Find(handle, "curl_multi_cleanup", c.multi_cleanup, missing);
    if (!missing.empty()) {
        loaded.error = "the network library has no " + missing + " (too old a version?)";
        dlclose(handle);
        return loaded;
    }
    if (CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = "the network library did not start (" + std::to_string(code) + ")";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    // Function-local static: loaded once, even when two threads ask at the same time.
    static const Loaded loaded = LoadOnce();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace gv
