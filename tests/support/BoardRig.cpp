/*
 * Builds the data, stage and cards a board test starts from, and turns the board back into text.
 * DealBoard and BoardRows share one convention: text rows run from the top down while y grows
 * upwards, so a dealt layout and a read one compare line by line.
 */
#include "support/BoardRig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/GameManager.h"
#include "cards/BossCard.h"
#include "cards/PlayerCard.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"

namespace gv::test {

namespace fs = std::filesystem;

std::shared_ptr<const ResourceLibrary> LibraryWithOverlay(const std::string& overlayFolder) {
    auto lib = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
    fs::path overlay = fs::path(GV_TEST_DATA_DIR) / ".." / overlayFolder;
    for (auto& entry : fs::recursive_directory_iterator(overlay)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The key is the path below the overlay without its extension: cards/Foo.json is added as
        // cards/Foo.
        std::string path = fs::relative(entry.path(), overlay).replace_extension().generic_string();
        lib->Add(path, Json::parse(text.str()), entry.path().string());
    }
    // Finish comes after the last Add, so it covers the overlay's templates too.
    lib->Finish();
    return lib;
}

void SetTestStage(BalanceManager& balance, StageDefinition& stage, StageClusterDefinition& cluster,
                  int maxTurnCount, int balanceTurn, bool infinite) {
    stage.StageIndex = 1;
    stage.StageName = "Test";
    stage.MaxTurnCount = maxTurnCount;
    stage.BalanceTurn = balanceTurn;
    stage.BossCards = {CardDefinition::Named("BossCard")};
    cluster.IsInfiniteStage = infinite;
    cluster.Stages = {stage};
    // The balance manager gets the addresses of the caller's objects, so keep both alive while it
    // is in use.
    balance.SetStage(&cluster, &stage);
}

void DealBoard(GameManager& gm, CardGenerator& generator,
               const std::vector<std::vector<std::string>>& kinds, BalanceManager& balance) {
    int height = static_cast<int>(kinds.size());
    // The first row sets the width, so the other rows must be at least as long.
    int width = kinds.empty() ? 0 : static_cast<int>(kinds[0].size());
    generator.ColumnNum = width;
    generator.RowNum = height;
    gm.Cards = CardGrid(width, height);
    int bosses = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With three rows, y = 0 reads kinds[2] and y = 2 reads kinds[0].
            const std::string& kind =
                kinds[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
            Card* card = generator.GenerateCardType({x, y}, kind, 0);
            if (auto* player = dynamic_cast<PlayerCard*>(card)) gm.playerCard = player;
            if (dynamic_cast<BossCard*>(card)) ++bosses;
        }
    balance.CurrentDiedBossCount(bosses);
}

std::vector<std::string> BoardRows(const GameManager& gm, const std::string& separator) {
    std::vector<std::string> rows;
    for (int y = gm.Cards.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < gm.Cards.Width(); ++x) {
            if (x) row += separator;
            Card* card = gm.Cards.Get(x, y);
            row += card ? card->CardName : std::string("_");
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace gv::test
