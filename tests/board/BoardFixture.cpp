#include "board/BoardFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cards/BossCard.h"
#include "cards/PlayerCard.h"
#include "engine/Resources.h"

namespace gv::test {

namespace fs = std::filesystem;

std::shared_ptr<const ResourceLibrary> RulesLibrary() {
    static std::shared_ptr<const ResourceLibrary> library = [] {
        auto lib = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
        fs::path overlay = fs::path(GV_TEST_DATA_DIR) / ".." / "board" / "fixtures";
        for (auto& entry : fs::recursive_directory_iterator(overlay)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string path =
                fs::relative(entry.path(), overlay).replace_extension().generic_string();
            lib->Add(path, Json::parse(text.str()), entry.path().string());
        }
        lib->Finish();
        return lib;
    }();
    return library;
}

std::string BoardFixture::TypeFor(char letter) {
    switch (letter) {
        case 'P':
            return "PlayerCard";
        case 'M':
            return "MonsterCard";
        case 'B':
            return "BossCard";
        case 'C':
            return "CountdownCard";
        case 'G':
            return "GoldCard";
        case 'J':
            return "JewelCard";
        case 'X':
            return "MagicBoxCard";
        case 'W':
            return "WeaponCard";
        case 'O':
            return "GoodBoxCard";
        case 'S':
            return "SpawnerCard";
        default:
            return "PlainCard";
    }
}

BoardFixture::BoardFixture(const std::vector<std::string>& rows, BoardOptions options)
    : w(options.seed, RulesLibrary()) {
    Resources& resources = world().GetResources();
    gate = resources.Instantiate("Prefabs/InGame/CardAnimationManager")
               ->GetComponent<CardAnimationManager>();
    balance =
        resources.Instantiate("Prefabs/InGame/BalanceManager")->GetComponent<BalanceManager>();
    stage.StageIndex = 1;
    stage.StageName = "Test";
    stage.MaxTurnCount = options.maxTurnCount;
    stage.BalanceTurn = options.balanceTurn;
    stage.BossCards = {CardDefinition::Named("BossCard")};
    cluster.IsInfiniteStage = options.infinite;
    cluster.Stages = {stage};
    balance->SetStage(&cluster, &stage);
    generator =
        resources.Instantiate("Prefabs/InGame/CardGenerator")->GetComponent<CardGenerator>();
    generator->RandomCardGeneration = "CardTables/TestFill";
    generator->MonsterCardGeneration = "CardTables/TestMonsters";
    generator->BossCardGeneration = "CardTables/TestBosses";
    generator->CardGenerationTypes = {"CardTables/TestFill", "CardTables/TestFill",
                                      "CardTables/TestMonsters"};
    gm = resources.Instantiate("Prefabs/InGame/GameManager")->GetComponent<GameManager>();
    gm->PlayAnimation = options.playAnimation;

    int height = static_cast<int>(rows.size());
    std::vector<std::vector<char>> cells;
    for (const std::string& row : rows) {
        std::vector<char> letters;
        for (char c : row)
            if (c != ' ') letters.push_back(c);
        cells.push_back(letters);
    }
    int width = cells.empty() ? 0 : static_cast<int>(cells[0].size());
    generator->ColumnNum = width;
    generator->RowNum = height;
    gm->Cards = CardGrid(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char letter = cells[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
            Card* card = generator->GenerateCardType({x, y}, TypeFor(letter), 0);
            if (auto* player = dynamic_cast<PlayerCard*>(card)) gm->playerCard = player;
        }
    }
    // The laid-out bosses count as placed, as the stage start counts the boss it places.
    int bosses = 0;
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            if (dynamic_cast<BossCard*>(gm->Cards.Get(x, y))) ++bosses;
    balance->CurrentDiedBossCount(bosses);
    gm->IsGameStart = true;
    w.Frames(1);
}

std::vector<std::string> BoardFixture::Layout() const {
    std::vector<std::string> rows;
    for (int y = gm->Cards.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < gm->Cards.Width(); ++x) {
            if (x) row += ' ';
            Card* card = gm->Cards.Get(x, y);
            row += card ? card->CardName : std::string("_");
        }
        rows.push_back(row);
    }
    return rows;
}

bool BoardFixture::Idle() const {
    return !gate->IsPlayingAnimation() && gm->CardBehaveDone && !gm->IsCheckGameEnd &&
           !gm->IsRunning(gm->action);
}

bool BoardFixture::Settle(int maxFrames) {
    return w.StepUntil([this] { return Idle(); }, maxFrames);
}

bool BoardFixture::MoveAndSettle(Vector2Int move) {
    gm->PlayerMove(move);
    return Settle();
}

}  // namespace gv::test
