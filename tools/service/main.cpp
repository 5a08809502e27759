// The reference in-house service. Prints "listening on HOST:PORT" once it accepts requests.
//   gv_reference_service --cert cert.pem --key key.pem --config service.json --db requests.db
//                        [--pictures DIR] [--host 127.0.0.1] [--port 8443]  (0: any free port)
//                        [--allow-origin http://127.0.0.1:8080]  (a web page that may read it)

#include <cstdio>
#include <cstring>
#include <string>

#include "service/ReferenceService.h"

int main(int argc, char** argv) {
    gv::tools::ServiceOptions o;
    o.port = 8443;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "gv_reference_service: %s needs a value\n", flag.c_str());
            return 2;
        }
        std::string value = argv[++i];
        if (flag == "--cert")
            o.certFile = value;
        else if (flag == "--key")
            o.keyFile = value;
        else if (flag == "--config")
            o.configFile = value;
        else if (flag == "--db")
            o.databaseFile = value;
        else if (flag == "--pictures")
            o.picturesDir = value;
        else if (flag == "--host")
            o.host = value;
        else if (flag == "--allow-origin")
            o.allowOrigin = value;
        else if (flag == "--port")
            o.port = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "gv_reference_service: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    if (o.certFile.empty() || o.keyFile.empty() || o.configFile.empty() || o.databaseFile.empty()) {
        std::fprintf(stderr, "gv_reference_service: --cert, --key, --config and --db are needed\n");
        return 2;
    }
    gv::tools::ReferenceService service(o);
    if (!service.Bind()) {
        std::fprintf(stderr, "gv_reference_service: %s\n", service.Error().c_str());
        return 1;
    }
    std::printf("listening on %s:%d\n", o.host.c_str(), service.Port());
    std::fflush(stdout);
    service.Listen();
    return 0;
}
