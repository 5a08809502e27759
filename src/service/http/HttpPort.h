#pragma once
// IHttp: the port through which the library sends its HTTPS GET requests. Transfers advance only
// when stepped, at most once per frame, on the main loop; no transfer runs on a thread of ours.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace gv {

struct HttpResponse {
    // Empty when the transfer completed (whatever the status); else why it failed.
    std::string error;
    // Response headers by name; "STATUS" holds the status line ("HTTP/1.1 200 OK").
    std::map<std::string, std::string> headers;
    std::string body;
};

class IHttp {
  public:
    virtual ~IHttp() = default;
    // Starts a GET; returns its id (never 0).
    virtual uint64_t Start(const std::string& url) = 0;
    // The finished transfer's response, once; nothing while it runs or for an unknown id.
    virtual std::optional<HttpResponse> Take(uint64_t id) = 0;
    // Abandons a transfer (its owner went away).
    virtual void Cancel(uint64_t id) = 0;

    // Advances every transfer once for this frame; later calls in the same frame do nothing.
    void StepFrame(uint64_t frame) {
        if (stepped && frame == lastFrame) return;
        stepped = true;
        lastFrame = frame;
        Step();
    }

  protected:
    virtual void Step() = 0;

  private:
    uint64_t lastFrame = 0;
    bool stepped = false;
};

}  // namespace gv
