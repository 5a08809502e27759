#include "CardBoard.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/GameWiring.h"
#include "cards/PlayerCard.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "persistence/SaveDataManager.h"
#include "presentation/ParticleManager.h"
#include "progression/ChooseMagicManager.h"
#include "progression/PlayerStatManager.h"
#include "progression/WeaponManager.h"

namespace gv::test {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<const ResourceLibrary> CardsLibrary() {
    static std::shared_ptr<const ResourceLibrary> library = [] {
        auto lib = ResourceLibrary::LoadDirectory(GV_SOURCE_DATA_DIR);
        fs::path overlay = fs::path(GV_TEST_DATA_DIR) / ".." / "cards" / "fixtures";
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

std::string TypeFor(const std::string& token) {
    if (token == ".") return "EmptyCard";
    if (token == "P") return "PlayerCard";
    return token;
}

}  // namespace

CardBoard::CardBoard(const std::vector<std::string>& rows, CardBoardOptions options)
    : w(options.seed, CardsLibrary()) {
    SaveDataManager::Data().IsClearTutorial = options.tutorialCleared;
    Resources& resources = world().GetResources();
    gate = resources.Instantiate("Prefabs/InGame/CardAnimationManager")
               ->GetComponent<CardAnimationManager>();
    weapons = &world().CreateObject("WeaponManager").AddComponent<WeaponManager>();
    stats = &world().CreateObject("PlayerStatManager").AddComponent<PlayerStatManager>();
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
    generator->RandomCardGeneration = "CardTables/CardsFill";
    generator->MonsterCardGeneration = "CardTables/CardsFill";
    generator->CardGenerationTypes = {"CardTables/CardsFill", "CardTables/CardsGood",
                                      "CardTables/CardsBad"};
    gm = resources.Instantiate("Prefabs/InGame/GameManager")->GetComponent<GameManager>();
    gm->PlayAnimation = options.playAnimation;
    particles =
        resources.Instantiate("Prefabs/Effects/ParticleManager")->GetComponent<ParticleManager>();
    resources.Instantiate("Prefabs/Effects/TextDamagePopupController");
    resources.Instantiate("Prefabs/Effects/CollectEffect");
    magic = resources.Instantiate("Prefabs/UI/ChooseMagic")->GetComponent<ChooseMagicManager>();
    InstallGameWiring(world());
    weapons->ResetEquipedWeapons();
    for (const std::string& name : options.specials) Equip(name);
    if (!options.robe.empty()) weapons->StartSkin = weapons->FindSkin(options.robe);

    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        cells.push_back(tokens);
    }
    int height = static_cast<int>(cells.size());
    int width = cells.empty() ? 0 : static_cast<int>(cells[0].size());
    generator->ColumnNum = width;
    generator->RowNum = height;
    gm->Cards = CardGrid(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::string& token =
                cells[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
            Card* card = generator->GenerateCardType({x, y}, TypeFor(token), 0);
            if (auto* player = dynamic_cast<PlayerCard*>(card)) gm->playerCard = player;
        }
    gm->IsGameStart = true;
    w.Frames(1);
    Settle();
}

PlayerCard* CardBoard::Player() const {
    return gm->playerCard;
}

Card* CardBoard::Find(const std::string& name) const {
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            if (Card* card = gm->Cards.Get(x, y); card && card->CardName == name) return card;
    return nullptr;
}

int CardBoard::Count(const std::string& name) const {
    int n = 0;
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            if (Card* card = gm->Cards.Get(x, y); card && card->CardName == name) ++n;
    return n;
}

bool CardBoard::OnBoard(const Card* card) const {
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            if (gm->Cards.Get(x, y) == card) return true;
    return false;
}

Weapon* CardBoard::Equip(const std::string& name, int level) {
    Weapon* weapon = weapons->FindWeapon(name);
    if (!weapon) return nullptr;
    weapon->TempLevel = level;
    weapons->EquipWeapon(weapon);
    return weapon;
}

std::vector<std::string> CardBoard::Layout() const {
    std::vector<std::string> rows;
    for (int y = gm->Cards.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < gm->Cards.Width(); ++x) {
            if (x) row += " | ";
            Card* card = gm->Cards.Get(x, y);
            row += card ? card->CardName : std::string("_");
        }
        rows.push_back(row);
    }
    return rows;
}

bool CardBoard::Idle() const {
    bool weaponAnimation = particles && particles->PlayWeaponAnimation;
    return !gate->IsPlayingAnimation() && !weaponAnimation && gm->CardBehaveDone &&
           !gm->IsCheckGameEnd && !gm->IsRunning(gm->action) && !gm->PickingMagic;
}

bool CardBoard::Settle(int maxFrames) {
    return w.StepUntil([this] { return Idle(); }, maxFrames);
}

bool CardBoard::Move(Vector2Int move) {
    gm->PlayerMove(move);
    bool settled = Settle();
    // A board laid out without a boss is "won" after every turn; keep the stage going.
    if (!gm->CheckHasBossCard() && gm->StageOutcome() == GameManager::Outcome::Won)
        gm->IsGameStart = true;
    return settled;
}

}  // namespace gv::test
