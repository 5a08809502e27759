#pragma once
// AttributionInit: starts the attribution library once and sends the game's analytics events,
// each named "hexwarden_<main>_<sub>" and carrying no values.

#include <string>

#include "engine/Component.h"

namespace gv {

class IAttributionSdk;

class AttributionInit : public Component {
public:
    static AttributionInit* Instance();

    std::string appName = "saltmoor_";

    void Awake() override;
    void Start() override;

    // Sends the event "hexwarden_<mainName>_<subName>".
    void SendMessage_Attribution(const std::string& mainName, const std::string& subName);
    // Sends the event appName + eventName.
    void SendEvent(const std::string& eventName);

    // The event name for a pair, as sent.
    static std::string EventName(const std::string& mainName, const std::string& subName);

private:
    IAttributionSdk* Sdk() const;
    std::string sb;
};

}  // namespace gv
