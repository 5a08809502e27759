#pragma once
// CurlLibrary: libcurl, loaded (SharedLibrary) at the first request rather than linked. Its
// dependency tree (TLS, compression, name and protocol libraries) takes several milliseconds to
// load at exec, before the first frame, while the first request is only made later; loaded here,
// it costs its time then. Only the calls the game makes are looked up; their names are libcurl's
// own without the prefix.
//
// Load() returns the library with its global set-up done, or nullptr with the reason in error
// when it is missing or lacks a call. Loaded once per process and never unloaded.

#include <curl/curl.h>

#include <string>

namespace gv {

struct CurlLibrary {
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;

    static const CurlLibrary* Load(std::string& error);
};

}  // namespace gv
