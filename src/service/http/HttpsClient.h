#pragma once
// HttpsClient: the component every loader and tracker derives from. It builds request addresses
// and runs one GET at a time as a timed sequence, reporting through its virtual slots and the
// two callbacks. Only https addresses are fetched.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Component.h"
#include "service/Texture.h"

namespace gv::Orvane::Http {

using Json = nlohmann::json;

class HttpsClient : public Component {
  public:
    std::function<void(bool)> onGETResponse;
    std::function<void(bool)> onTextureResponse;
    std::string url;

    static std::string resolve(const std::string& path);
    static void addResource(std::string& url, const std::string& resource);
    static void addResource(std::string& url, int resource);
    static std::string resourceIdOf(const std::string& url);

    virtual void onTextureResponseSuccess(std::shared_ptr<Texture> texture);
    virtual void onTextureResponseFail();
    virtual void onGETResponseSuccess();
    virtual void onGETResponseSuccess(const Json& json);
    virtual void onGETResponseFail();

    // Starts the GET of url; an answer is read as a JSON object when asked to.
    void sendGETRequestAsync(bool isResponseJson);
    void sendTextureRequestAsync(const std::string& textureUrl);
    bool IsRequesting() const { return IsRunning(request); }

  protected:
    // Fire-and-forget senders (trackers) let a new request run beside the previous one, so a
    // quick second event never cancels the first.
    bool concurrentRequests = false;
    Sequence sendGETRequestCoroutine(bool isResponseJson);
    Sequence sendTextureRequestCoroutine(std::string textureUrl);

  private:
    SequenceHandle request;
};

// The status code of a status line ("HTTP/1.1 302 Found" -> 302); 0 when it has none.
int StatusCodeOf(const std::string& statusLine);
// 200, 301 or 302, compared as numbers.
bool IsSuccessStatus(const std::string& statusLine);
// Service answers nest a few levels; anything deeper than this is refused.
inline constexpr int kMaxAnswerDepth = 64;
// The body as JSON; discarded when it is not JSON or nests deeper than kMaxAnswerDepth.
Json ParseAnswer(const std::string& body);

}  // namespace gv::Orvane::Http
