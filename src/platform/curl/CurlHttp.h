#pragma once
// CurlHttp: the HTTP port over libcurl's multi interface. Transfers advance only when the main
// loop steps the port (once per frame); no thread of ours runs. https only, certificates always
// verified, no redirects followed, connect and total time-outs and a body cap from the settings.

#include <map>
#include <memory>
#include <string>

#include "service/ServiceSettings.h"
#include "service/http/HttpPort.h"

namespace gv {

class CurlHttp : public IHttp {
  public:
    explicit CurlHttp(ServiceSettings settings);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    uint64_t Start(const std::string& url) override;
    std::optional<HttpResponse> Take(uint64_t id) override;
    void Cancel(uint64_t id) override;
    size_t RunningCount() const;

    struct Transfer;

  protected:
    void Step() override;

  private:
    void Finish(Transfer& transfer, int code);
    ServiceSettings settings;
    void* multi = nullptr;
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
};

}  // namespace gv
