#pragma once
// FetchHttp: the HTTP port over the browser's fetch (web/library.js). The browser runs the
// transfers and calls back between frames; the port only keeps the answers until they are taken.
// https only, no redirects taken for granted, the total time-out and the body cap from the
// settings. The service must answer with CORS headers, or the browser hands back an error
// without a status.

#include <cstdint>
#include <map>
#include <string>

#include "service/ServiceSettings.h"
#include "service/http/HttpPort.h"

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

    // The browser's answer to transfer `transfer` (status 0: none it lets the page read).
    void Arrived(uint32_t transfer, int status, const char* statusText, const char* body, uint32_t length);

  protected:
    void Step() override {}

  private:
    ServiceSettings settings;
    uint64_t nextId = 1;
    uint32_t nextTransfer = 1;
    std::map<uint32_t, uint64_t> running;  // the browser's transfer → the port's id
    std::map<uint64_t, HttpResponse> done;
};

}  // namespace gv
