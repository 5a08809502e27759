#pragma once
// ReferenceService: a small HTTPS service that answers every request of the in-house client
// library: install (hands out UUIDs), access (answers from a JSON configuration), referrer,
// privacy policy by version, tracking events and pictures from a folder. Every request it
// receives is stored in SQLite, with its answer's status.
//
// Configuration (read again on every request, so a test may change it between runs):
//   {
//     "access": { ...the access answer... },      strings may hold ${BASE}, the service's own
//                                                 https address
//     "accessStatus": 500,                        optional: answer access with this status
//     "accessRaw": "{broken",                     optional: answer access with this body as is
//     "privacyPolicies": [ {"version": 3, "privacyPolicy": "text"} ],   the last is current
//     "regions": ["FR", "DE"]                     optional: regions that get a policy text
//   }

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
namespace httplib {
class SSLServer;
}

namespace gv::tools {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string certFile;
    std::string keyFile;
    std::string configFile;
    std::string databaseFile;
    std::string picturesDir;
    // A web page's origin that may read the answers (the browser build); none when empty.
    std::string allowOrigin;
};

class ReferenceService {
  public:
    explicit ReferenceService(ServiceOptions options);
    ~ReferenceService();

    // Opens the database and binds; false (with the reason in Error()) when either fails.
    bool Bind();
    int Port() const { return port; }
    // Serves until Stop().
    void Listen();
    void Stop();
    const std::string& Error() const { return error; }

  private:
    void Routes();
    void Store(const std::string& method, const std::string& path, const std::string& query,
               const std::string& remote, int status);
    std::string NewUuid() const;

    ServiceOptions options;
    std::unique_ptr<httplib::SSLServer> server;
    sqlite3* db = nullptr;
    std::mutex dbMutex;
    int port = 0;
    std::string error;
};

}  // namespace gv::tools
