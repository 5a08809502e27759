/*
 * Builds the access request from the game id and the UUID, hands the JSON answer to PromotionData
 * and gives the caller one yes-or-no result.
 */
#include "service/http/AccessDataLoader.h"

#include "service/Config.h"
#include "service/PromotionData.h"
#include "service/http/OrvaneHttpConfig.h"
#include "service/http/UUIDLoader.h"

namespace gv::Orvane::Http {

void AccessDataLoader::request(std::function<void(bool)> callback) {
    onReceiveAccess = std::move(callback);
    url = resolve(OrvaneHttpConfig::GET_REQ_LOG);
    addResource(url, Config::GAME_ID());
    addResource(url, UUIDLoader::uuid());
    addResource(url, OrvaneHttpConfig::REQ_RESOURCE_ACCESS);
    sendGETRequestAsync(true);
}

void AccessDataLoader::onGETResponseSuccess(const Json& json) {
    // Stored first, because the promotion check reads back from PromotionData.
    PromotionData::setData(json);
    bool hasPromotion = PromotionData::crossPromotionData().gameId != Constants::VALUE_INT_NULL;
    // False here means an answer without a promotion; a failed request gives the same false.
    if (onReceiveAccess) onReceiveAccess(hasPromotion);
}

void AccessDataLoader::onGETResponseFail() {
    HttpsClient::onGETResponseFail();
    if (onReceiveAccess) onReceiveAccess(false);
}

}  // namespace gv::Orvane::Http
