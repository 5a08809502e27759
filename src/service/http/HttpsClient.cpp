#include "service/http/HttpsClient.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/World.h"
#include "service/Logger.h"
#include "service/http/HttpPort.h"
#include "service/http/OrvaneHttpConfig.h"

namespace gv::Orvane::Http {

namespace {

// Cancels the transfer when the sequence ends early (its owner went away).
struct TransferGuard {
    IHttp* http;
    uint64_t id;
    ~TransferGuard() {
        if (id) http->Cancel(id);
    }
};

// What a finished transfer brought.
struct Transfer {
    std::optional<HttpResponse> response;
};

}  // namespace

int StatusCodeOf(const std::string& statusLine) {
    // "HTTP/1.1 200 OK": the code is the three digits after the version, and nothing else.
    if (statusLine.rfind("HTTP/", 0) != 0) return 0;
    size_t space = statusLine.find(' ');
    if (space == std::string::npos || statusLine.size() < space + 4) return 0;
    int code = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        char c = statusLine[i];
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    size_t after = space + 4;
    if (after < statusLine.size() && statusLine[after] != ' ' && statusLine[after] != '\r')
        return 0;
    return code;
}

bool IsSuccessStatus(const std::string& statusLine) {
    int code = StatusCodeOf(statusLine);
    return code == 200 || code == 301 || code == 302;
}

Json ParseAnswer(const std::string& body) {
    // The promotion data is copied recursively later on: an answer nested deeper than any real
    // one would exhaust the stack there, so it is refused here as a broken answer.
    bool tooDeep = false;
    Json json = Json::parse(
        body,
        [&tooDeep](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxAnswerDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep) return Json(Json::value_t::discarded);
    return json;
}

std::string HttpsClient::resolve(const std::string& path) {
    return OrvaneHttpConfig::HOST() + path;
}

void HttpsClient::addResource(std::string& url, const std::string& resource) {
    url += OrvaneHttpConfig::SLASH + resource;
}

void HttpsClient::addResource(std::string& url, int resource) {
    addResource(url, std::to_string(resource));
}

std::string HttpsClient::resourceIdOf(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

void HttpsClient::onTextureResponseSuccess(std::shared_ptr<Texture>) {
    if (onTextureResponse) onTextureResponse(true);
}
void HttpsClient::onTextureResponseFail() {
    if (onTextureResponse) onTextureResponse(false);
}
void HttpsClient::onGETResponseSuccess() {
    if (onGETResponse) onGETResponse(true);
}
void HttpsClient::onGETResponseSuccess(const Json&) {
    if (onGETResponse) onGETResponse(true);
}
void HttpsClient::onGETResponseFail() {
    if (onGETResponse) onGETResponse(false);
}

void HttpsClient::sendGETRequestAsync(bool isResponseJson) {
    if (!concurrentRequests) StopSequence(request);
    request = StartSequence(sendGETRequestCoroutine(isResponseJson));
}

void HttpsClient::sendTextureRequestAsync(const std::string& textureUrl) {
    StopSequence(request);
    request = StartSequence(sendTextureRequestCoroutine(textureUrl));
}

namespace {

// Waits for the transfer of address, stepping the port once a frame; fills the response (an
// error response when there is no HTTP port or the address is not https).
Sequence RunTransfer(World& world, std::string address, Transfer& out) {
    IHttp* http = world.Port<IHttp>();
    if (!http) {
        out.response = HttpResponse{"no HTTP client on this platform", {}, {}};
        co_return;
    }
    if (address.rfind("https://", 0) != 0) {
        out.response = HttpResponse{"only https addresses are fetched: " + address, {}, {}};
        co_return;
    }
    TransferGuard guard{http, http->Start(address)};
    auto done = Until([&] {
        http->StepFrame(world.GetTime().frameCount);
        out.response = http->Take(guard.id);
        return out.response.has_value();
    });
    co_await done;
    guard.id = 0;
}

// Whether the player was told that the service cannot be reached; an answer clears it.
std::atomic<bool> toldUnreachable{false};

// A service nobody started fails every request the same way: the player is told once, and each
// request's failure stays in the debug lines.
void ReportUnreachable(const std::string& what, const std::string& error) {
    if (!toldUnreachable.exchange(true))
        Log::Warning("The service at " + OrvaneHttpConfig::HOST() + " cannot be reached (" +
                     error + "); the game plays without it");
    Log::Debug(std::string(Logger::PREFIX_ERROR) + what + error);
}

std::string StatusOf(const HttpResponse& response) {
    auto it = response.headers.find(OrvaneHttpConfig::RES_STATUS);
    return it == response.headers.end() ? std::string() : it->second;
}

}  // namespace

Sequence HttpsClient::sendGETRequestCoroutine(bool isResponseJson) {
    Transfer transfer;
    co_await RunTransfer(GetWorld(), url, transfer);
    const HttpResponse& response = *transfer.response;
    if (!response.error.empty()) {
        ReportUnreachable("Https GET request FAIL : ", response.error);
        onGETResponseFail();
        co_return;
    }
    toldUnreachable = false;
    std::string status = StatusOf(response);
    if (!IsSuccessStatus(status)) {
        Logger::error("Https GET response FAIL " + status);
        onGETResponseFail();
        co_return;
    }
    if (!isResponseJson) {
        onGETResponseSuccess();
        co_return;
    }
    Json json = ParseAnswer(response.body);
    if (json.is_discarded() || !json.is_object()) {
        // A broken answer is a failed request, never a half-read one.
        Logger::error("Https GET response FAIL " + status + " (the answer is not a JSON object)");
        onGETResponseFail();
        co_return;
    }
    onGETResponseSuccess(json);
}

Sequence HttpsClient::sendTextureRequestCoroutine(std::string textureUrl) {
    Transfer transfer;
    co_await RunTransfer(GetWorld(), textureUrl, transfer);
    const HttpResponse& response = *transfer.response;
    if (!response.error.empty()) {
        ReportUnreachable("Https Texture request FAIL : ", response.error);
        onTextureResponseFail();
        co_return;
    }
    toldUnreachable = false;
    std::string status = StatusOf(response);
    if (!IsSuccessStatus(status)) {
        Logger::error("Https Texture response FAIL " + status);
        onTextureResponseFail();
        co_return;
    }
    IImageCodec* codec = GetWorld().Port<IImageCodec>();
    std::optional<Texture> texture = codec ? codec->Decode(response.body) : std::nullopt;
    if (!texture) {
        Logger::error("Https Texture response FAIL " + status + " (the body is not a picture)");
        onTextureResponseFail();
        co_return;
    }
    onTextureResponseSuccess(std::make_shared<Texture>(std::move(*texture)));
}

}  // namespace gv::Orvane::Http
