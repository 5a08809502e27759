/*
 * Runs GET requests through the page's fetch and keeps each answer until the caller polls for it.
 * Start returns an id at once and notes the transfer in running; Arrived moves it to done, and
 * Take hands it out from there.
 */
#include "platform/web/FetchHttp.h"

#include <emscripten.h>

// In web/library.js: a GET the page runs, answered through gv_fetch_arrived; a cancelled one
// never is.
extern "C" void gv_fetch_start(gv::FetchHttp* owner, uint32_t transfer, const char* url, int timeoutMs);
extern "C" void gv_fetch_cancel(gv::FetchHttp* owner, uint32_t transfer);

extern "C" EMSCRIPTEN_KEEPALIVE void gv_fetch_arrived(gv::FetchHttp* owner, uint32_t transfer, int status,
                                                      const char* statusText, const char* body, uint32_t length) {
    owner->Arrived(transfer, status, statusText, body, length);
}

namespace gv {

FetchHttp::FetchHttp(ServiceSettings settings) : settings(std::move(settings)) {}

// The page holds this object's address for each running transfer, so they are all cancelled before
// it goes.
FetchHttp::~FetchHttp() {
    for (auto& [transfer, id] : running) gv_fetch_cancel(this, transfer);
}

uint64_t FetchHttp::Start(const std::string& url) {
    uint64_t id = nextId++;
    // A refused address is filed as a finished answer, so the caller learns of it through Take
    // like any other failure.
    if (url.rfind("https://", 0) != 0) {
        done[id].error = "only https addresses are fetched: " + url;
        return id;
    }
    uint32_t transfer = nextTransfer++;
    // Noted before the page is asked, because Arrived ignores transfers it does not find here.
    running[transfer] = id;
    gv_fetch_start(this, transfer, url.c_str(), static_cast<int>(settings.totalTimeoutMs));
    return id;
}

void FetchHttp::Arrived(uint32_t transfer, int status, const char* statusText, const char* body, uint32_t length) {
    auto it = running.find(transfer);
    if (it == running.end()) return;
    HttpResponse& response = done[it->second];
    running.erase(it);
    if (status == 0) {
        // The browser tells a page no more than that: no connection, an untrusted certificate,
        // no CORS headers, or the time-out.
        response.error = "no answer the page may read (network, certificate, CORS or time-out)";
    } else if (length > static_cast<uint64_t>(settings.maxBodyBytes)) {
        response.error = "answer larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
    } else {
        // An error status still counts as an answer: a 404 leaves error empty and reads "HTTP/1.1
        // 404 Not Found" here.
        response.headers["STATUS"] = "HTTP/1.1 " + std::to_string(status) + " " + statusText;
        response.body.assign(body, length);
    }
}

// Empty while the transfer runs, and also for an id that was cancelled or already taken, as each
// answer is handed out once.
std::optional<HttpResponse> FetchHttp::Take(uint64_t id) {
    auto it = done.find(id);
    if (it == done.end()) return std::nullopt;
    HttpResponse response = std::move(it->second);
    done.erase(it);
    return response;
}

void FetchHttp::Cancel(uint64_t id) {
    // Covers an answer that arrived but was not taken; the loop covers one still under way,
    // searching by value because running is keyed by transfer.
    done.erase(id);
    for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->second != id) continue;
        gv_fetch_cancel(this, it->first);
        running.erase(it);
        return;
    }
}

}  // namespace gv
