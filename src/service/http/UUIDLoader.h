#pragma once
// UUIDLoader: obtains the install identifier from the service once and keeps it in the
// preference store for good. The advertising id and tracking flag come from the privacy flow.

#include <string>

#include "service/http/HttpsClient.h"

namespace gv::Orvane::Http {

class UUIDLoader : public HttpsClient {
  public:
    static inline const std::string VALUE_DEFAULT_ADVERTISING_ID =
        "00000000-0000-0000-0000-000000000000";
    static inline const std::string PREF_UUID = "orvaneUUID";

    // Class-wide values of the current World.
    static std::string& uuid();
    static bool& isTrackingEnabled();
    static std::string& advertisingId();

    static bool hasUUID();
    static std::string tryGetUUID();
    void setUUID();
    void request(std::function<void(bool)> onReceiveUUID);
    void sendGETRequestAsync();
    // The install address for the current region and advertising id.
    static std::string InstallUrl();

    void onGETResponseSuccess(const Json& json) override;
};

}  // namespace gv::Orvane::Http
