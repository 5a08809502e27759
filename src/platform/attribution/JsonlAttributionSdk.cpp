/*
 * Writes each tracked event as one JSON line to a local file, with the app id and the clock's UTC
 * time. Start only logs and sets a flag, and tracking does not wait for it.
 */
#include "platform/attribution/JsonlAttributionSdk.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace gv {

void JsonlAttributionSdk::Start(const std::string& devKey, const std::string&) {
    if (devKey.empty()) Log::Warning("Attribution starts without a developer key");
    if (!started) Log::Debug("Attribution SDK started");
    started = true;
}

void JsonlAttributionSdk::TrackRichEvent(const std::string& eventName,
                                         const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) line["values"][key] = value;
    line["app"] = appId;
    line["time"] = clock.UtcNow();
    // An indent of -1 keeps the record on one line. Invalid UTF-8 is replaced, where dump would
    // otherwise throw.
    files.Append("analytics.jsonl",
                 line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace gv
