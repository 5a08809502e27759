#pragma once
// CurlHttp: the HTTP port over libcurl's multi interface. Transfers advance only when the main
// loop steps the port (once per frame); no thread of ours runs. https only, certificates always
// verified, no redirects followed, connect and total time-outs and a body cap from the settings.
// libcurl is loaded at the first request, on a thread of its own so that no frame waits for it
// (CurlLibrary); requests made meanwhile start once it is there. Without it every request fails
// and says why.

#include <future>
#include <map>
#include <memory>
#include <string>

#include "service/ServiceSettings.h"
#include "service/http/HttpPort.h"

namespace gv {

struct CurlLibrary;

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
    // True once the library is loaded and the requests that waited for it are started; when it
    // could not be loaded, those requests fail instead.
    bool Arrived();
    void Launch(uint64_t id, Transfer& t);
    static void Fail(Transfer& transfer, const std::string& error);

    struct Loaded {
        const CurlLibrary* library = nullptr;
        std::string error;
    };
    ServiceSettings settings;
    std::future<Loaded> loading;
    const CurlLibrary* curl = nullptr;
    std::string loadError;
    void* multi = nullptr;
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
};

}  // namespace gv
