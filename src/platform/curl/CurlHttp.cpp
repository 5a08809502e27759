/*
 * Runs HTTPS GET requests through libcurl's multi interface, moved forward by Step. Start files a
 * Transfer under a new id and launches it, fails it or leaves it waiting for the library. Arrived,
 * called from Step, collects the loaded library and launches those that waited. Finish turns a
 * completed handle into a response, which stays in the map until Take or Cancel removes it. A
 * non-null multi doubles as the ready flag: before that, no transfer holds a curl handle.
 */
#include "platform/curl/CurlHttp.h"

#include "platform/curl/CurlLibrary.h"

#include <chrono>

namespace gv {

// While easy is set, libcurl holds raw pointers to this object and its error buffer, so it must
// stay at one address. The map therefore stores it through a unique_ptr.
struct CurlHttp::Transfer {
    std::string url;
    CURL* easy = nullptr;
    std::string statusLine;
    std::map<std::string, std::string> headers;
    std::string body;
    long maxBody = 0;
    bool tooLarge = false;
    bool done = false;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Returning fewer bytes than were offered makes libcurl abort, and tooLarge tells Finish why. With
// a cap of 100 and 90 bytes held, a chunk of 10 still fits, but one of 20 is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttp::Transfer*>(user);
    size_t bytes = size * count;
    if (t->body.size() + bytes > static_cast<size_t>(t->maxBody)) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

// libcurl passes one header line per call, without a terminating null. The blank line that ends
// the headers has no colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttp::Transfer*>(user);
    size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        t->statusLine = line;  // the last status line wins (after a 100 Continue)
        t->headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string::npos) {
        // "Content-Type: text/html" is stored as "Content-Type" and "text/html". Names keep the
        // case they were sent in, and a repeated name keeps its last value.
        size_t start = line.find_first_not_of(' ', colon + 1);
        t->headers[line.substr(0, colon)] = start == std::string::npos ? "" : line.substr(start);
    }
    return bytes;
}

}  // namespace

CurlHttp::CurlHttp(ServiceSettings s) : settings(std::move(s)) {}

CurlHttp::~CurlHttp() {
    // A load in progress can't be stopped, so destruction waits for it. Its result is never
    // collected, so multi is still null and the next line returns.
    if (loading.valid()) loading.wait();
    if (!multi) return;
    for (auto& [id, t] : transfers) {
        if (t->easy) {
            // libcurl wants each easy handle taken out of the multi handle and cleaned up before
            // the multi handle itself goes.
            curl->multi_remove_handle(static_cast<CURLM*>(multi), t->easy);
            curl->easy_cleanup(t->easy);
        }
    }
    curl->multi_cleanup(static_cast<CURLM*>(multi));
}

uint64_t CurlHttp::Start(const std::string& url) {
    uint64_t id = nextId++;
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->maxBody = settings.maxBodyBytes;
    Transfer& added = *(transfers[id] = std::move(t));
    // If none of these branches applies, the library is still loading and the transfer just waits
    // in the map for Arrived to launch it.
    if (multi) {
        Launch(id, added);
    } else if (!loadError.empty()) {
        Fail(added, loadError);
    } else if (!loading.valid()) {
        // The first request: the library loads beside the main loop, which goes on drawing.
        loading = std::async(std::launch::async, [] {
            // The lambda captures nothing, so the loading thread shares no members with the main
            // loop; library and error come back through the future.
            Loaded result;
            result.library = CurlLibrary::Load(result.error);
            return result;
        });
    }
    return id;
}

bool CurlHttp::Arrived() {
    if (multi) return true;
    // A wait of zero seconds only polls, so the frame is not held up.
    if (!loading.valid() || loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // get() leaves the future invalid, so the code below runs once per load. After a failure,
    // Start answers from loadError.
    Loaded result = loading.get();
    curl = result.library;
    multi = curl ? curl->multi_init() : nullptr;
    if (curl && !multi) result.error = "could not start the network library";
    if (!multi) {
        loadError = result.error;
        for (auto& [id, t] : transfers)
            if (!t->done) Fail(*t, loadError);
        return false;
    }
    for (auto& [id, t] : transfers)
        if (!t->done) Launch(id, *t);
    return true;
}

// The transfer stays in the map, so the caller receives the error through Take like any other
// answer.
void CurlHttp::Fail(Transfer& t, const std::string& error) {
    t.done = true;
    t.response.error = error;
}

void CurlHttp::Launch(uint64_t id, Transfer& t) {
    CURL* easy = curl->easy_init();
    if (!easy) {
        Fail(t, "could not create a transfer");
        return;
    }
    t.easy = easy;
    curl->easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect comes back as an ordinary response, with its status line and headers.
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate also matches the host name.
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings.maxBodyBytes));
    if (!settings.caFile.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // The handle carries the id, by which Step finds the transfer in the map again.
    curl->easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    curl->multi_add_handle(static_cast<CURLM*>(multi), easy);
}

// Needs a transfer whose easy handle is set. A body over the cap also arrives with an error code,
// because OnBody aborted it, so tooLarge is tested before the general error branch.
void CurlHttp::Finish(Transfer& t, int code) {
    t.done = true;
    // The announced length is checked before the body comes; the counted one while it comes.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.response.error = "the answer is larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        // The buffer holds the more exact message but may be empty; then the general text for the
        // code is used, giving for instance "Timeout was reached (28)".
        std::string detail =
            t.errorBuffer[0] ? t.errorBuffer : curl->easy_strerror(static_cast<CURLcode>(code));
        t.response.error = detail + " (" + std::to_string(code) + ")";
    } else {
        // Headers and body are passed on only here, so a failed response carries just its error.
        // An HTTP status such as 404 still counts as a completed transfer, and the caller reads it
        // from "STATUS".
        t.response.headers = std::move(t.headers);
        if (!t.statusLine.empty()) t.response.headers["STATUS"] = t.statusLine;
        t.response.body = std::move(t.body);
    }
    curl->multi_remove_handle(static_cast<CURLM*>(multi), t.easy);
    curl->easy_cleanup(t.easy);
    t.easy = nullptr;
}

void CurlHttp::Step() {
    if (!Arrived()) return;  // nothing asked yet, or the library is still loading
    int running = 0;
    curl->multi_perform(static_cast<CURLM*>(multi), &running);
    int queued = 0;
    // Several transfers can end in one step, so the queue is read until it is empty.
    while (CURLMsg* msg = curl->multi_info_read(static_cast<CURLM*>(multi), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = transfers.find(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv)));
        // The result code is copied out of msg for the call, since msg is no longer valid once
        // Finish removes the handle.
        if (it != transfers.end()) Finish(*it->second, msg->data.result);
    }
}

// Empty both for an unknown id and for a transfer still under way. A finished response is handed
// out once, after which its id is unknown.
std::optional<HttpResponse> CurlHttp::Take(uint64_t id) {
    auto it = transfers.find(id);
    if (it == transfers.end() || !it->second->done) return std::nullopt;
    HttpResponse response = std::move(it->second->response);
    transfers.erase(it);
    return response;
}

// Works at any stage: a waiting transfer is never launched, a running one is stopped, and a
// finished one loses its response.
void CurlHttp::Cancel(uint64_t id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    if (it->second->easy) {
        curl->multi_remove_handle(static_cast<CURLM*>(multi), it->second->easy);
        curl->easy_cleanup(it->second->easy);
    }
    transfers.erase(it);
}

// Transfers that still wait for the library are counted too.
size_t CurlHttp::RunningCount() const {
    size_t n = 0;
    for (auto& [id, t] : transfers) n += !t->done;
    return n;
}

}  // namespace gv
