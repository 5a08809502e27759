/*
 * Reads JSON records into card tables, stages and clusters and keeps each under its path. A lookup
 * tries its map first, then fetches the document from the World's library, parses it and stores
 * the result. The parsers check references as they go, so a table naming an unknown card fails
 * when it is read and not when the card is dealt. Clusters parse their stages themselves instead
 * of going through the stage map.
 */
#include "generation/StageCatalog.h"

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace gv {

namespace {

// Returns nullptr both when the World has no library and when the library has no such document.
// The file name goes out through the second parameter for use in error messages, and stays
// untouched when there is no library.
const Json* DocumentAt(const std::string& path, std::string& file) {
    const ResourceLibrary* library = World::Current().GetResources().Library();
    if (!library) return nullptr;
    file = library->FileOf(path);
    return library->Document(path);
}

// A name a record gives must lead to what it names, or the board would deal nothing there.
void RequireDocument(const std::string& file, const std::string& where, const char* key,
                     const std::string& what, const std::string& path) {
    // Filled only because DocumentAt needs somewhere to put it; the error names the file that
    // holds the reference, not the one it should lead to.
    std::string found;
    if (!DocumentAt(path, found))
        throw DataError(file + ": key \"" + key + "\"" + (where.empty() ? "" : " in " + where) +
                        ": expected " + what + ", found \"" + path + "\"");
}

void RequireCard(const std::string& file, const std::string& where, const char* key,
                 const std::string& name) {
    // The template root is put before the name, so "GoldCard" is looked up as
    // "Prefabs/Cards/GoldCard".
    RequireDocument(file, where, key,
                    std::string("a card with a template under ") + CardDefinition::kTemplateRoot,
                    CardDefinition::kTemplateRoot + name);
}

CardGenerationType ParseTable(const Json& json, const std::string& file) {
    if (!json.is_object()) throw DataError(file + ": expected an object describing a card table");
    Fields f(json, file, "");
    CardGenerationType table;
    f.Read("GenerationType", table.GenerationType);
    // Checked by hand because the loop below goes through json.at("Cards") directly, outside
    // Fields and its error reporting.
    if (!json.contains("Cards") || !json.at("Cards").is_array())
        f.Fail("Cards", "a list of card entries");
    int i = 0;
    for (const Json& entry : json.at("Cards")) {
        // Built before the entry's type is tested so that a failure can name the entry's place.
        // The index has already moved on after this line, hence the i - 1 further down.
        Fields e(entry, file, "Cards/" + std::to_string(i++));
        if (!entry.is_object()) e.Fail("Cards", "an object per entry");
        CardGenerationEntry parsed;
        std::string name;
        e.Read("CardName", name);
        if (name.empty()) e.Fail("CardName", "a card type name");
        RequireCard(file, "Cards/" + std::to_string(i - 1), "CardName", name);
        parsed.CardDefinition = CardDefinition::Named(name);
        e.Read("SwpanTurnIndex", parsed.SwpanTurnIndex);
        e.Read("ProbCulmulation", parsed.ProbCulmulation);
        // A weight of 0 is allowed and keeps the entry out of the weighted draw. A negative one
        // would make the running sum in CardGenerator::Walk fall, and the draw depends on it never
        // falling.
        if (parsed.ProbCulmulation < 0) e.Fail("ProbCulmulation", "a weight of 0 or more");
        table.Cards.push_back(parsed);
    }
    return table;
}

StageDefinition ParseStage(const Json& json, const std::string& file) {
    if (!json.is_object()) throw DataError(file + ": expected an object describing a stage");
    Fields f(json, file, "");
    StageDefinition stage;
    f.Read("PrefabStageAnimation", stage.PrefabStageAnimation);
    f.Read("StageIndex", stage.StageIndex);
    f.Read("StageName", stage.StageName);
    f.Read("MaxTurnCount", stage.MaxTurnCount);
    f.Read("BalanceTurn", stage.BalanceTurn);
    std::vector<std::string> bosses;
    f.Read("BossCards", bosses);
    for (const std::string& name : bosses) {
        RequireCard(file, "", "BossCards", name);
        stage.BossCards.push_back(CardDefinition::Named(name));
    }
    f.Read("StageCardGenerationType", stage.StageCardGenerationType);
    // An empty path is accepted as no table of its own. For a set path only the document's
    // existence is checked here; its content is checked when the table itself is parsed.
    if (!stage.StageCardGenerationType.empty())
        RequireDocument(file, "", "StageCardGenerationType", "an existing card table",
                        stage.StageCardGenerationType);
    f.Read("Handicap", stage.Handicap);
    // The struct's default of 0 is out of range, so a stage still holding it is rejected too.
    if (stage.StageIndex < 1) f.Fail("StageIndex", "a stage number of 1 or more");
    return stage;
}

StageClusterDefinition ParseCluster(const Json& json, const std::string& file) {
    if (!json.is_object()) throw DataError(file + ": expected an object describing a cluster");
    Fields f(json, file, "");
    StageClusterDefinition cluster;
    f.Read("IsInfiniteStage", cluster.IsInfiniteStage);
    f.Read("IsFirstClear", cluster.IsFirstClear);
    std::vector<std::string> stagePaths;
    f.Read("Stages", stagePaths);
    if (stagePaths.empty()) f.Fail("Stages", "a list of one or more stage paths");
    for (const std::string& stagePath : stagePaths) {
        std::string stageFile;
        const Json* stageJson = DocumentAt(stagePath, stageFile);
        // The next line dereferences stageJson, so this relies on Fail not returning.
        if (!stageJson) f.Fail("Stages", "existing stage paths, not \"" + stagePath + "\"");
        // The cluster holds its own copy of the stage. Stage() for the same path returns a
        // different object, so compare stages by StageIndex and not by address. Errors inside the
        // stage are reported under the stage's file.
        cluster.Stages.push_back(ParseStage(*stageJson, stageFile));
    }
    // Indices 4, 5, 6 pass, while 4, 6 or 5, 4 fail; a single stage always passes.
    for (size_t i = 1; i < cluster.Stages.size(); ++i)
        if (cluster.Stages[i].StageIndex != cluster.Stages[i - 1].StageIndex + 1)
            f.Fail("Stages", "stages with consecutive StageIndex values in cluster order");
    return cluster;
}

}  // namespace

// Entries without a usable CardName are skipped and an unreadable document gives an empty list, so
// nothing is reported here. Repeated names stay repeated.
std::vector<std::string> StageCatalog::CardTemplatesOf(const std::string& path) {
    std::vector<std::string> paths;
    std::string file;
    const Json* json = DocumentAt(path, file);
    if (!json || !json->is_object() || !json->contains("Cards") || !json->at("Cards").is_array())
        return paths;
    for (const Json& entry : json->at("Cards"))
        if (entry.is_object() && entry.contains("CardName") && entry.at("CardName").is_string())
            paths.push_back(CardDefinition::kTemplateRoot +
                            entry.at("CardName").get<std::string>());
    return paths;
}

StageCatalog& StageCatalog::Get() {
    return World::Current().Service<StageCatalog>();
}

const CardGenerationType* StageCatalog::Table(const std::string& path) {
    if (auto it = tables.find(path); it != tables.end()) return it->second.get();
    std::string file;
    const Json* json = DocumentAt(path, file);
    // Tables are named by the authored data only: a missing one is broken data too.
    if (!json) throw DataError("no card table \"" + path + "\" in the game data");
    // Parsed before it is stored: if the record is broken the exception leaves the map unchanged,
    // and the next request parses it again.
    auto table = std::make_unique<CardGenerationType>(ParseTable(*json, file));
    return tables.emplace(path, std::move(table)).first->second.get();
}

const StageDefinition* StageCatalog::Stage(const std::string& path) {
    if (auto it = stages.find(path); it != stages.end()) return it->second.get();
    std::string file;
    const Json* json = DocumentAt(path, file);
    if (!json) {
        // The absence is not remembered, so each further request for this path searches and logs
        // again.
        Log::Error("No stage at \"" + path + "\"");
        return nullptr;
    }
    auto stage = std::make_unique<StageDefinition>(ParseStage(*json, file));
    return stages.emplace(path, std::move(stage)).first->second.get();
}

// Callers share one mutable object per path, so an unlock flag or selected stage written through
// one pointer is seen through the others.
StageClusterDefinition* StageCatalog::Cluster(const std::string& path) {
    if (auto it = clusters.find(path); it != clusters.end()) return it->second.get();
    std::string file;
    const Json* json = DocumentAt(path, file);
    if (!json) {
        Log::Error("No stage cluster at \"" + path + "\"");
        return nullptr;
    }
    auto cluster = std::make_unique<StageClusterDefinition>(ParseCluster(*json, file));
    return clusters.emplace(path, std::move(cluster)).first->second.get();
}

// Compares addresses, not contents, so a copy of a cluster gives an empty path, as does nullptr.
std::string StageCatalog::PathOf(const StageClusterDefinition* cluster) const {
    for (const auto& [path, read] : clusters)
        if (read.get() == cluster) return path;
    return {};
}

// Parses only for the checks and drops the results: the maps stay as they were, and later lookups
// parse again. Without a library it returns with nothing checked.
void StageCatalog::Validate() {
    const ResourceLibrary* library = World::Current().GetResources().Library();
    if (!library) return;
    for (const std::string& path : library->PathsUnder("CardTables/"))
        ParseTable(*library->Document(path), library->FileOf(path));
    for (const std::string& path : library->PathsUnder("Stages/"))
        ParseStage(*library->Document(path), library->FileOf(path));
    for (const std::string& path : library->PathsUnder("StageClusters/"))
        ParseCluster(*library->Document(path), library->FileOf(path));
}

}  // namespace gv
