#pragma once
// AutoplayReport: what the autoplay tells about the stages it played. Every stage played gives
// one JSON line (run, cluster, stage, result, turns, kills, gold, enchant stones and, for a stage
// not won, the cause); the session ends with a table of wins and means per stage, or per endless
// cluster.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace gv {

struct StageResult {
    int run = 0;
    std::string cluster;
    int stage = 0;
    std::string result;  // "won", "lost" or "stuck"
    int turns = 0, kills = 0, gold = 0, enchant = 0;
    std::string cause;  // "health", "turns", "stuck"; empty for a win
    std::string player;  // the player kind, when the session names one
};

// One row of the summary.
struct Tally {
    int played = 0, won = 0, lost = 0, stuck = 0, paidRuns = 0;
    long turns = 0, gold = 0, enchant = 0, wonGold = 0, wonEnchant = 0;
};

class AutoplayReport {
  public:
    // Counts a played stage under `key` (the stage number, or an endless cluster's name) and,
    // unless `quiet`, prints its line.
    void Add(const std::string& key, const StageResult& result, bool quiet, std::ostream& out);
    // The row so far for `key` (empty when nothing was played under it).
    Tally Row(const std::string& key) const;
    // Drops a row: a stage played only for what it pays is not reported.
    void Forget(const std::string& key);
    void PrintSummary(std::ostream& out) const;

  private:
    std::map<std::string, Tally> tallies;
    std::vector<std::string> order;
};

}  // namespace gv
