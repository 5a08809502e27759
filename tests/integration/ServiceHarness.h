#pragma once
// Runs the reference service as its own process on 127.0.0.1 with a certificate made for the
// test, and a client World on real files, libcurl and the PNG codec pointed at it.

#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/World.h"
#include "service/ServiceTestSupport.h"

namespace gv::test {

struct StoredRequest {
    std::string path, query;
    int status = 0;
};

class ServiceProcess {
  public:
    // Writes the certificate, the configuration and a picture folder into dir, then starts.
    ServiceProcess(const std::string& dir, const nlohmann::json& config);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool Running() const { return pid > 0 && port > 0; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port); }
    const std::string& CaFile() const { return certFile; }
    void SetConfig(const nlohmann::json& config);
    void AddPicture(const std::string& name, const std::string& bytes);
    std::vector<StoredRequest> Stored() const;
    int CountStored(const std::string& pathPrefix) const;
    // Stops the process (by its id) and waits for it.
    void Stop();

  private:
    std::string dir, certFile, configFile, dbFile, picturesDir;
    pid_t pid = -1;
    int port = 0;
};

// A client World on the given data directory (so a second run finds the first run's files).
class ClientWorld {
  public:
    ClientWorld(const std::string& dataDir, const std::string& baseUrl, const std::string& caFile,
                const std::string& locale = "en_US.UTF-8");
    ~ClientWorld();
    World& world() { return *worldPtr; }
    IPrefs& prefs() { return *worldPtr->Prefs(); }
    RecordingBridge& bridge() { return *bridgePtr; }
    // Steps frames, sleeping a little between them, until the predicate holds or ~20 s passed.
    bool StepUntil(const std::function<bool()>& predicate);
    // Steps frames for a while of real time (lets late requests arrive).
    void Settle(double seconds);

  private:
    std::unique_ptr<World> worldPtr;
    RecordingBridge* bridgePtr = nullptr;
};

}  // namespace gv::test
