/*
 * Runs GET requests through the browser's fetch and hands the answers out by id. Start files a
 * transfer under running, Arrived moves its outcome to done, and Take removes it from there.
 * Failures travel the same way, as a response with its error set, so callers have one path to
 * watch.
 */
#include "platform/web/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace gv {

FetchHttp::FetchHttp(ServiceSettings settings) : settings(std::move(settings)) {}

FetchHttp::~FetchHttp() {
    // Closing a running transfer calls back at once: with nothing left in the map it is ignored.
    auto left = std::move(running);
    running.clear();
    for (auto& [fetch, id] : left) emscripten_fetch_close(fetch);
}

uint64_t FetchHttp::Start(const std::string& url) {
    // Ids count up and are not reused, so a late Take or Cancel cannot hit another request.
    uint64_t id = nextId++;
    if (url.rfind("https://", 0) != 0) {
        done[id].error = "only https addresses are fetched: " + url;
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(settings.totalTimeoutMs);
    attr.onsuccess = Arrived;
    attr.onerror = Arrived;
    attr.userData = this;
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str())) {
        running[fetch] = id;
    } else {
        done[id].error = "the browser refused to fetch " + url;
    }
    return id;
}

// Serves both success and failure. An HTTP error such as 404 has a status, so it is delivered with
// its body like a normal answer.
void FetchHttp::Arrived(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchHttp*>(fetch->userData);
    auto it = self->running.find(fetch);
    if (it == self->running.end()) return;  // cancelled: its closing is under way
    HttpResponse& response = self->done[it->second];
    // Removed before the close at the end, so a callback raised by closing finds nothing and
    // returns.
    self->running.erase(it);
    if (fetch->status == 0) {
        // The browser tells a page no more than that: no connection, an untrusted certificate,
        // no CORS headers, or the time-out.
        response.error = "no answer the page may read (network, certificate, CORS or time-out)";
    } else if (fetch->status == static_cast<unsigned short>(-1)) {
        response.error = "cancelled";
    } else if (fetch->numBytes > static_cast<uint64_t>(self->settings.maxBodyBytes)) {
        response.error = "answer larger than " + std::to_string(self->settings.maxBodyBytes) + " bytes";
    } else {
        response.headers["STATUS"] = "HTTP/1.1 " + std::to_string(fetch->status) + " " + fetch->statusText;
        // The body must be copied before the close, which frees the fetch's data.
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
}

// Hands an answer out once. An id that is still running, cancelled or already taken gives nullopt.
std::optional<HttpResponse> FetchHttp::Take(uint64_t id) {
    auto it = done.find(id);
    if (it == done.end()) return std::nullopt;
    HttpResponse response = std::move(it->second);
    done.erase(it);
    return response;
}

void FetchHttp::Cancel(uint64_t id) {
    done.erase(id);
    for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->second != id) continue;
        emscripten_fetch_t* fetch = it->first;
        // Erased before closing for the same reason as in Arrived; otherwise the cancelled request
        // would leave an answer in done.
        running.erase(it);
        emscripten_fetch_close(fetch);
        return;
    }
}

}  // namespace gv
