#pragma once
// FetchHttp: the HTTP port over the browser's fetch. The browser runs the transfers and calls
// back between frames; the port only keeps the answers until they are taken. https only, no
// redirects taken for granted, the total time-out and the body cap from the settings. The service
// must answer with CORS headers, or the browser hands back an error without a status.

#include <cstdint>
#include <map>
#include <string>

#include "service/ServiceSettings.h"
#include "service/http/HttpPort.h"

struct emscripten_fetch_t;

namespace gv {

class FetchHttp : public IHttp {
  public:
    explicit FetchHttp(ServiceSettings settings);
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    uint64_t Start(const std::string& url) override;
    std::optional<HttpResponse> Take(uint64_t id) override;
    void Cancel(uint64_t id) override;

  protected:
    void Step() override {}

  private:
    static void Arrived(emscripten_fetch_t* fetch);
    ServiceSettings settings;
    uint64_t nextId = 1;
    std::map<emscripten_fetch_t*, uint64_t> running;
    std::map<uint64_t, HttpResponse> done;
};

}  // namespace gv
