/*
 * Turns the parts of a stage journal into lines of JSON and checks a whole text back into a
 * header, entries and an optional end. Parse reads in order: the first line must be the header,
 * inputs and hashes follow, and nothing may come after the end line. A complete line that breaks
 * this order refuses the whole journal, because a replay needs every step.
 */
#include "persistence/StageJournal.h"

namespace gv {

using Json = nlohmann::json;

std::string StageJournal::HeaderLine(const JournalHeader& h) {
    Json line = {{"format", kFormat}, {"rules", h.rules},     {"seed", h.seed},
                 {"rng", h.rng},      {"cluster", h.cluster}, {"stage", h.stage},
                 {"run", h.run},      {"record", h.record}};
    // Invalid UTF-8 is replaced rather than thrown on, and dump without indentation keeps the
    // header on one line.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string StageJournal::EntryLine(const Json& entry) {
    return entry.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string StageJournal::EndLine(const std::string& result) {
    return EntryLine({{"end", result}});
}

// Only the presence of a key counts; its value is not checked here.
bool StageJournal::IsInput(const Json& e) {
    for (const char* key : kInputKeys)
        if (e.contains(key)) return true;
    return false;
}

std::optional<ParsedJournal> StageJournal::Parse(const std::string& text, std::string& why) {
    ParsedJournal journal;
    size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        size_t newline = text.find('\n', at);
        // A line the kill cut short never counted.
        if (newline == std::string::npos) break;
        std::string line = text.substr(at, newline - at);
        at = newline + 1;
        // Counts complete lines only, blank ones included, so the numbers in the messages match
        // the text.
        ++number;
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            why = "line " + std::to_string(number) + " is not a JSON object";
            return std::nullopt;
        }
        if (number == 1) {
            if (j.value("format", std::string()) != kFormat) {
                why = "the first line is not a journal header";
                return std::nullopt;
            }
            JournalHeader& h = journal.header;
            try {
                h.rules = j.at("rules").get<int>();
                h.seed = j.at("seed").get<uint64_t>();
                h.rng = j.at("rng").get<std::string>();
                h.cluster = j.at("cluster").get<std::string>();
                h.stage = j.at("stage").get<int>();
                // The run may be absent and is then an empty object, while the other fields read
                // here are required.
                h.run = j.value("run", Json::object());
                h.record = j.at("record").get<std::string>();
            } catch (const Json::exception& e) {
                why = std::string("the header lacks a field: ") + e.what();
                return std::nullopt;
            }
            // Under other rules the same inputs could lead to a different board, so the journal is
            // refused before any entry is read.
            if (h.rules != kRulesVersion) {
                why = "it was written under rules version " + std::to_string(h.rules) +
                      ", not " + std::to_string(kRulesVersion);
                return std::nullopt;
            }
            continue;
        }
        if (journal.end) {
            why = "line " + std::to_string(number) + " follows the end line";
            return std::nullopt;
        }
        // Tested before the turn check, because an end line carries no turn.
        if (j.contains("end") && j["end"].is_string()) {
            journal.end = j["end"].get<std::string>();
            continue;
        }
        // An entry needs a whole-number turn and at least one input key or a hash; {"turn":3}
        // alone is refused.
        if (!j.contains("turn") || !j["turn"].is_number_integer() ||
            (!IsInput(j) && !IsHash(j))) {
            why = "line " + std::to_string(number) + " is neither an input nor a turn's hash";
            return std::nullopt;
        }
        journal.entries.push_back(std::move(j));
    }
    // Reached for an empty text and for one whose only line was cut short, as neither has a
    // complete line.
    if (number == 0) {
        why = "it has no header";
        return std::nullopt;
    }
    return journal;
}

}  // namespace gv
