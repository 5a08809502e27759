#pragma once
// AndroidReferrerRequester: receives the install referrer from the platform layer and reports
// it to the service (the answer is not read).

#include <string>

#include "engine/Event.h"
#include "service/http/HttpsClient.h"

namespace gv::Orvane::Http {

class AndroidReferrerRequester : public HttpsClient {
  public:
    gv::Event<> onMessageReceive;
    std::string message;

    void onNativeMessageReceive(const std::string& referrer);
    void request();
};

}  // namespace gv::Orvane::Http
