/*
 * Configures the attribution SDK from the settings and forwards named events to it with an empty
 * value map. Awake publishes the instance, Start hands over the keys, and without an SDK port the
 * calls do nothing.
 */
#include "integration/AttributionInit.h"

#include "engine/ComponentFactory.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "integration/IAttributionSdk.h"

namespace gv {

GV_REGISTER_COMPONENT(AttributionInit);

AttributionInit* AttributionInit::Instance() { return InstanceOf<AttributionInit>(); }

void AttributionInit::Awake() {
    // The newest copy becomes the instance; the object lives for the whole run.
    GetWorld().Instances().Set<AttributionInit>(this);
    GetWorld().DontDestroyOnLoad(&Owner());
}

IAttributionSdk* AttributionInit::Sdk() const { return GetWorld().Port<IAttributionSdk>(); }

void AttributionInit::Start() {
    IAttributionSdk* sdk = Sdk();
    if (!sdk) return;
    Settings& settings = Settings::Of(GetWorld());
    std::string devKey = settings.Get("attributionDevKey");
    // Key and app id are set before Start, which begins the SDK's work. The callback object
    // defaults to this object's own name.
    sdk->SetDevKey(devKey);
    sdk->SetAppId(settings.Get("applicationId", "com.orvane.gloomvault"));
    sdk->Start(devKey, settings.Get("attributionCallbackObject", Owner().Name()));
}

// ("ads", "watchrv") gives "hexwarden_ads_watchrv".
std::string AttributionInit::EventName(const std::string& mainName, const std::string& subName) {
    return "hexwarden_" + mainName + "_" + subName;
}

void AttributionInit::SendMessage_Attribution(const std::string& mainName, const std::string& subName) {
    if (IAttributionSdk* sdk = Sdk()) sdk->TrackRichEvent(EventName(mainName, subName), {});
}

void AttributionInit::SendEvent(const std::string& eventName) {
    // The buffer is a reused member, so it is cleared first; "x" becomes "saltmoor_x" with the
    // default appName.
    sb.clear();
    sb += appName;
    sb += eventName;
    if (IAttributionSdk* sdk = Sdk()) sdk->TrackRichEvent(sb, {});
}

}  // namespace gv
