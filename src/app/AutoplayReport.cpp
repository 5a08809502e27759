/*
 * Turns finished stages into JSON lines and running totals, then into a closing table. Results
 * arrive through Add, which sums them under a caller-chosen key, and PrintSummary divides those
 * sums into rates and means. A map holds the totals while a separate list keeps the keys in the
 * order they were first played, so the two must hold the same keys.
 */
#include "app/AutoplayReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/Fields.h"

namespace gv {

void AutoplayReport::Add(const std::string& key, const StageResult& r, bool quiet,
                         std::ostream& out) {
    Json line = {{"run", r.run},
                 {"cluster", r.cluster},
                 {"stage", r.stage},
                 {"result", r.result},
                 {"turns", r.turns},
                 {"kills", r.kills},
                 {"gold", r.gold},
                 {"enchant", r.enchant},
                 {"cause", r.cause.empty() ? Json(nullptr) : Json(r.cause)}};
    if (!r.player.empty()) line["player"] = r.player;
    if (!quiet) out << line.dump() << "\n";
    // Must run before tallies[key] below, which creates the entry and would make the key look
    // known.
    if (!tallies.count(key)) order.push_back(key);
    Tally& t = tallies[key];
    bool won = r.result == "won";
    ++t.played;
    t.won += won;
    t.lost += r.result == "lost";
    t.stuck += r.result == "stuck";
    t.turns += r.turns;
    t.gold += r.gold;
    t.enchant += r.enchant;
    if (won) {
        ++t.paidRuns;
        t.wonGold += r.gold;
        t.wonEnchant += r.enchant;
    }
}

Tally AutoplayReport::Row(const std::string& key) const {
    auto found = tallies.find(key);
    // An unknown key gives a zeroed Tally without adding a row.
    return found == tallies.end() ? Tally{} : found->second;
}

void AutoplayReport::Forget(const std::string& key) {
    tallies.erase(key);
    // A key left here would make tallies.at throw in PrintSummary.
    order.erase(std::remove(order.begin(), order.end(), key), order.end());
}

void AutoplayReport::PrintSummary(std::ostream& out) const {
    out << "\n  stage      played   won  lost stuck  win%  avg turns  avg gold\n";
    for (const std::string& key : order) {
        const Tally& t = tallies.at(key);
        char row[160];
        // max(1, played) guards the divisions; 3 wins in 4 stages print as 75.0.
        std::snprintf(row, sizeof row, "  %-9s  %6d %5d %5d %5d %5.1f  %9.1f  %8.1f\n", key.c_str(),
                      t.played, t.won, t.lost, t.stuck, 100.0 * t.won / std::max(1, t.played),
                      double(t.turns) / std::max(1, t.played),
                      double(t.gold) / std::max(1, t.played));
        out << row;
    }
}

}  // namespace gv
