/*
 * Asks for the privacy policy that fits the game, region and version, and passes the answer to the
 * popup. The popup is optional: without it the request still runs and the callback still reports
 * the result. The default texts are chosen by company, apart from any request.
 */
#include "service/http/TextLoader.h"

#include "engine/Fields.h"
#include "service/Config.h"
#include "service/CrossPromotion.h"
#include "service/Util.h"
#include "service/http/OrvaneHttpConfig.h"
#include "service/http/Parameter.h"
#include "service/view/PrivacyPopup.h"

namespace gv::Orvane::Http {

// quorrelDescription begins as a copy made at construction, so a newly read orvaneDescription does
// not change it.
void TextLoader::Load(const Fields& f) {
    f.Read("orvaneDescription", orvaneDescription);
    f.Read("quorrelDescription", quorrelDescription);
}

std::string TextLoader::PolicyUrl(int version) {
    std::string address = resolve(OrvaneHttpConfig::GET_REQ_V3);
    addResource(address, OrvaneHttpConfig::REQ_RESOURCE_PRIVACY_POLICY);
    addResource(address, OrvaneHttpConfig::SLASH);
    return Parameter(address)
        .addParamater(OrvaneHttpConfig::RES_PARAM_GAME_ID, Config::GAME_ID())
        .addParamater(OrvaneHttpConfig::RES_PARAM_COUNTRY_CODE, Util::getRegion())
        .addParamater(OrvaneHttpConfig::RES_PARAM_PRIVACY_POLICY_VERSION, version)
        .getUrl();
}

void TextLoader::request(std::function<void(bool)> callback) {
    onReceieveText = std::move(callback);
    // Version 0 stands in when no popup is attached.
    url = PolicyUrl(privacyPopup ? privacyPopup->privacyPolicyVersion : 0);
    sendGETRequestAsync(true);
}

std::string TextLoader::readDeafultDescription() const {
    // Every company other than QUORREL gets the orvane text.
    return CrossPromotion::getCompany() == Company::QUORREL ? quorrelDescription
                                                            : orvaneDescription;
}

void TextLoader::onGETResponseSuccess(const Json& json) {
    // The popup parses first, so the callback already finds it updated.
    if (privacyPopup) privacyPopup->parseData(json);
    if (onReceieveText) onReceieveText(true);
}

void TextLoader::onGETResponseFail() {
    // The popup is left as it was; only the callback hears of the failure.
    if (onReceieveText) onReceieveText(false);
}

}  // namespace gv::Orvane::Http
