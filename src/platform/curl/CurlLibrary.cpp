/*
 * Finds libcurl's functions in a shared library at run time and keeps them in one table for the
 * whole process. LoadOnce opens the library, looks up each call and starts libcurl; Load runs it
 * once and answers from the stored result, so a failure is kept too and not tried again.
 */
#include "platform/curl/CurlLibrary.h"

#include "platform/dynamic/SharedLibrary.h"

namespace gv {
namespace {

LoadedCalls<CurlLibrary> LoadOnce() {
    LoadedCalls<CurlLibrary> loaded;
    std::string tried;
    std::optional<SharedLibrary> so = SharedLibrary::Open({"libcurl.so.4", "libcurl.so", "libcurl.4.dylib"}, tried);
    if (!so) {
        loaded.error = "the network library is not installed (" + tried + ")";
        return loaded;
    }
    CurlLibrary& c = loaded.calls;
    // Needed only for the set-up below, so it stays out of the table.
    CURLcode (*global_init)(long flags) = nullptr;
    std::string missing;
    so->Find("curl_global_init", global_init, missing);
    so->Find("curl_easy_init", c.easy_init, missing);
    so->Find("curl_easy_setopt", c.easy_setopt, missing);
    so->Find("curl_easy_getinfo", c.easy_getinfo, missing);
    so->Find("curl_easy_cleanup", c.easy_cleanup, missing);
    so->Find("curl_easy_strerror", c.easy_strerror, missing);
    so->Find("curl_multi_init", c.multi_init, missing);
    so->Find("curl_multi_add_handle", c.multi_add_handle, missing);
    so->Find("curl_multi_remove_handle", c.multi_remove_handle, missing);
    so->Find("curl_multi_perform", c.multi_perform, missing);
    so->Find("curl_multi_info_read", c.multi_info_read, missing);
    so->Find("curl_multi_cleanup", c.multi_cleanup, missing);
    // Tested before global_init is used, since a call that was not found can't be made.
    if (!missing.empty()) {
        loaded.error = "the network library has no " + missing + " (too old a version?)";
        so->Close();
        return loaded;
    }
    // libcurl requires its global set-up before other calls, so ok is set only after it succeeds.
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
    static const LoadedCalls<CurlLibrary> loaded = LoadOnce();
    return loaded.Get(error);
}

}  // namespace gv
