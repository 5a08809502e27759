/*
 * Supplies the texts from which request addresses are put together, and the key under which a
 * response keeps its status line. An address starts with the host, gains a path prefix and then
 * segments, which HttpsClient::addResource puts behind a slash each; Parameter adds the query
 * pairs. The host comes from the current settings, while the rest are fixed texts.
 */
#pragma once
// OrvaneHttpConfig: the wire vocabulary of the service protocol.

#include <string>

#include "service/ServiceSettings.h"

namespace gv::Orvane::Http {

struct OrvaneHttpConfig {
    static const std::string& HOST() { return ServiceSettings::Current().baseUrl; }
    static inline const std::string SLASH = "/";
    static inline const std::string QUERY_STRING = "?";
    static inline const std::string EQUAL = "=";
    static inline const std::string AND = "&";
    // Starts with a slash but does not end with one, since addResource brings its own: game 7
    // gives /v3/l/7.
    static inline const std::string GET_REQ_LOG = "/v3/l";
    static inline const std::string GET_REQ_V3 = "/v3";
    static inline const std::string REQ_RESOURCE_INSTALL = "i";
    static inline const std::string REQ_RESOURCE_ACCESS = "a";
    static inline const std::string REQ_RESOURCE_REFERRER = "r";
    static inline const std::string REQ_RESOURCE_CLICK = "c";
    static inline const std::string REQ_RESOURCE_EXPOSE = "e";
    static inline const std::string REQ_RESOURCE_AD = "ad";
    static inline const std::string REQ_RESOURCE_ID = "rid";
    // The same letter as REQ_RESOURCE_INSTALL; only the place in the path tells the two apart.
    static inline const std::string REQ_RESOURCE_PROMOTION_TYPE_IMAGE = "i";
    static inline const std::string REQ_RESOURCE_PROMOTION_TYPE_SLIDE = "s";
    static inline const std::string REQ_RESOURCE_PROMOTION_TYPE_VIDEO = "v";
    static inline const std::string REQ_RESOURCE_PROMOTION_TYPE_PLAYABLE = "p";
    static inline const std::string REQ_RESOURCE_PROMOTION_TYPE_BADGE = "b";
    static inline const std::string REQ_RESOURCE_PRIVACY_POLICY = "privacyPolicy";
    static inline const std::string RES_STATUS = "STATUS";
    static inline const std::string RES_PARAM_BADGE_POOL = "badgePool";
    // Also a query key: TextLoader sends it along with the country code and version names below.
    static inline const std::string RES_PARAM_GAME_ID = "gameId";
    static inline const std::string RES_PARAM_ICON_URL = "iconUrl";
    static inline const std::string RES_PARAM_STORE_URL = "storeUrl";
    static inline const std::string RES_PARAM_CROSSPROMOTION_DATA = "cp";
    static inline const std::string RES_PARAM_CROSSPROMOTION_TYPE = "type";
    static inline const std::string RES_PARAM_RESOURCE_URL = "resourceUrls";
    static inline const std::string RES_PARAM_INTERSTITIAL_INTERVAL = "interstitialInterval";
    static inline const std::string RES_PARAM_EXTRA_DATA = "extraData";
    static inline const std::string RES_PARAM_RID = "rid";
    static inline const std::string RES_PARAM_COUNTRY_CODE = "cc";
    static inline const std::string RES_PARAM_PRIVACY_POLICY_VERSION = "version";
    static inline const std::string RES_PARAM_FORCE_TARGET_VERSION = "fuTargetVersion";
    static inline const std::string RES_PARAM_FORCE_UPDATE_VERSION = "fuVersion";
};

}  // namespace gv::Orvane::Http
