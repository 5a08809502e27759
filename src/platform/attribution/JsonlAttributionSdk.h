#pragma once
// JsonlAttributionSdk: the desktop stand-in for the attribution library. Every event becomes one
// JSON line in "analytics.jsonl" of the private data directory; the developer key is never
// written out.

#include "engine/Ports.h"
#include "integration/IAttributionSdk.h"

namespace gv {

class JsonlAttributionSdk : public IAttributionSdk {
public:
    JsonlAttributionSdk(IFiles& files, const IClock& clock) : files(files), clock(clock) {}

    void SetDevKey(const std::string& key) override { hasKey = !key.empty(); }
    void SetAppId(const std::string& id) override { appId = id; }
    void Start(const std::string& devKey, const std::string& callbackObject) override;
    void TrackRichEvent(const std::string& eventName,
                        const std::map<std::string, std::string>& values) override;

    bool Started() const { return started; }

private:
    IFiles& files;
    const IClock& clock;
    std::string appId;
    bool hasKey = false;
    bool started = false;
};

}  // namespace gv
