#pragma once
// AccessDataLoader: fetches the access data (promotion, badges, pacing, extra data, forced
// update) and hands it to PromotionData. Success means the answer held a promotion.

#include "service/http/HttpsClient.h"

namespace gv::Orvane::Http {

class AccessDataLoader : public HttpsClient {
  public:
    std::function<void(bool)> onReceiveAccess;

    void request(std::function<void(bool)> callback);
    void onGETResponseSuccess(const Json& json) override;
    void onGETResponseFail() override;
};

}  // namespace gv::Orvane::Http
