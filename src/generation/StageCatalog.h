#pragma once
// StageCatalog: the authored card tables ("CardTables/..."), stages ("Stages/...") and stage
// clusters ("StageClusters/...") of the World's data library, read on first use and kept for the
// World's life (clusters carry run-time fields). A malformed record is a DataError naming the
// file, the key and what was expected; Validate reads everything at once so broken data is
// found at start-up.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generation/CardDefinition.h"
#include "generation/StageClusterDefinition.h"

namespace gv {

class World;

class StageCatalog {
  public:
    // The catalog of the current World.
    static StageCatalog& Get();

    // The table, stage or cluster at path. A stage or cluster that is absent is nullptr (and one
    // log line): saved progress may name one the data no longer has. A missing table, and any
    // record that does not read, is broken game data: DataError.
    const CardGenerationType* Table(const std::string& path);
    const StageDefinition* Stage(const std::string& path);
    StageClusterDefinition* Cluster(const std::string& path);
    // The path a cluster read here was read from; empty for one that is not from this catalog.
    std::string PathOf(const StageClusterDefinition* cluster) const;
    // The card templates a table's document names, in its order, read as it stands (nothing is
    // checked: reading the table does that), so that they can be read before the table is.
    static std::vector<std::string> CardTemplatesOf(const std::string& path);
    // Reads every record under the three folders; throws DataError on the first broken one.
    void Validate();

  private:
    std::map<std::string, std::unique_ptr<CardGenerationType>> tables;
    std::map<std::string, std::unique_ptr<StageDefinition>> stages;
    std::map<std::string, std::unique_ptr<StageClusterDefinition>> clusters;
};

}  // namespace gv
