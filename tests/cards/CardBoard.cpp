/*
 * Builds a playable stage from rows of text and gives tests ways to drive and inspect it. The
 * constructor creates the managers, wires them together, equips weapons, deals the cards and runs
 * until the board is quiet. After that a test makes a move and steps frames until Idle holds,
 * which is what Settle and Move do. The lookups read the controller's live grid, so their answers
 * change as turns run.
 */
#include "CardBoard.h"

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
#include "support/BoardRig.h"

namespace gv::test {

namespace {

// Loaded on the first call and shared by later boards in the same process, so a suite that builds
// many boards pays for loading once. It is const because those boards share it.
std::shared_ptr<const ResourceLibrary> CardsLibrary() {
    static std::shared_ptr<const ResourceLibrary> library = LibraryWithOverlay("cards/fixtures");
    return library;
}

// Tokens other than "." and "P" pass through unchanged, so they must already be template names
// such as "GoodBoxCard".
std::string TypeFor(const std::string& token) {
    if (token == ".") return "EmptyCard";
    if (token == "P") return "PlayerCard";
    return token;
}

}  // namespace

CardBoard::CardBoard(const std::vector<std::string>& rows, CardBoardOptions options)
    : w(options.seed, CardsLibrary()) {
    // Set before the templates are instantiated, so objects created below already find the
    // tutorial state the options ask for.
    SaveDataManager::Data().IsClearTutorial = options.tutorialCleared;
    Resources& resources = world().GetResources();
    gate = resources.Instantiate("Prefabs/InGame/CardAnimationManager")
               ->GetComponent<CardAnimationManager>();
    weapons = &world().CreateObject("WeaponManager").AddComponent<WeaponManager>();
    stats = &world().CreateObject("PlayerStatManager").AddComponent<PlayerStatManager>();
    balance =
        resources.Instantiate("Prefabs/InGame/BalanceManager")->GetComponent<BalanceManager>();
    SetTestStage(*balance, stage, cluster, options.maxTurnCount, options.balanceTurn,
                 options.infinite);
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
    // The reset must come before the specials are equipped, since it would otherwise clear them;
    // both come before the deal, so the cards start with the weapons in place.
    weapons->ResetEquipedWeapons();
    for (const std::string& name : options.specials) Equip(name);
    if (!options.robe.empty()) weapons->StartSkin = weapons->FindSkin(options.robe);

    std::vector<std::vector<std::string>> kinds;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> kindsInRow;
        // Splits on whitespace, so extra spaces between tokens do not matter, but a token cannot
        // contain a space.
        for (std::string token; in >> token;) kindsInRow.push_back(TypeFor(token));
        kinds.push_back(kindsInRow);
    }
    DealBoard(*gm, *generator, kinds, *balance);
    gm->IsGameStart = true;
    w.Frames(1);
    Settle();
}

PlayerCard* CardBoard::Player() const {
    return gm->playerCard;
}

// Scans column by column, from the bottom cell of each column up, and skips empty cells. It
// matches CardName, which can differ from the template name used in the rows.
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

// Only compares addresses and never reads through the argument, so it can be asked about a card
// that has already been removed.
bool CardBoard::OnBoard(const Card* card) const {
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            if (gm->Cards.Get(x, y) == card) return true;
    return false;
}

// Returns null and equips nothing when the name is unknown. The level is set before equipping, so
// the weapon is equipped at its final run level.
Weapon* CardBoard::Equip(const std::string& name, int level) {
    Weapon* weapon = weapons->FindWeapon(name);
    if (!weapon) return nullptr;
    weapon->TempLevel = level;
    weapons->EquipWeapon(weapon);
    return weapon;
}

std::vector<std::string> CardBoard::Layout() const {
    return BoardRows(*gm, " | ");
}

// Quiet means no card or weapon animation, a finished turn, no pending end check, no running
// action and no open magic choice. With a choice open this stays false, so Settle runs to its
// frame limit and returns false unless the test picks an offer.
bool CardBoard::Idle() const {
    bool weaponAnimation = particles && particles->PlayWeaponAnimation;
    return !gate->IsPlayingAnimation() && !weaponAnimation && gm->CardBehaveDone &&
           !gm->IsCheckGameEnd && !gm->IsRunning(gm->action) && !gm->PickingMagic;
}

bool CardBoard::Settle(int maxFrames) {
    return w.StepUntil([this] { return Idle(); }, maxFrames);
}

// The outcome is read only after settling, once the turn's effects are in. The result tells
// whether the board settled, not whether the move was accepted.
bool CardBoard::Move(Vector2Int move) {
    gm->PlayerMove(move);
    bool settled = Settle();
    // A board laid out without a boss is "won" after every turn; keep the stage going.
    if (!gm->CheckHasBossCard() && gm->StageOutcome() == GameManager::Outcome::Won)
        gm->IsGameStart = true;
    return settled;
}

}  // namespace gv::test
