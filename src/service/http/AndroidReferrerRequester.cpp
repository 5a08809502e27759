/*
 * Keeps the install referrer handed in by the platform layer, tells the listeners, and sends it as
 * a query value once request is called.
 */
#include "service/http/AndroidReferrerRequester.h"

#include "service/Config.h"
#include "service/http/OrvaneHttpConfig.h"
#include "service/http/Parameter.h"
#include "service/http/UUIDLoader.h"

namespace gv::Orvane::Http {

void AndroidReferrerRequester::onNativeMessageReceive(const std::string& referrer) {
    // Stored before the event fires, so a listener can call request straight away.
    message = referrer;
    onMessageReceive.Invoke();
}

void AndroidReferrerRequester::request() {
    std::string address = resolve(OrvaneHttpConfig::GET_REQ_LOG);
    addResource(address, Config::GAME_ID());
    addResource(address, UUIDLoader::uuid());
    addResource(address, OrvaneHttpConfig::REQ_RESOURCE_REFERRER);
    // Escaping keeps a referrer like "a=1&b=2" one value: a%3D1%26b%3D2.
    url = Parameter(address).addParamater("referrer", message).getUrl();
    sendGETRequestAsync(false);
}

}  // namespace gv::Orvane::Http
