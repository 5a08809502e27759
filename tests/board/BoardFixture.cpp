/*
 * Turns rows of letters into a running board and steps it until it comes to rest. The constructor
 * creates the managers from their prefabs, points the generator at the test tables, deals the
 * translated letters and only then marks the game as started. Tests act on the controller or call
 * MoveAndSettle, which waits on Idle, and read the result back with Layout.
 */
#include "board/BoardFixture.h"

#include "engine/Resources.h"
#include "support/BoardRig.h"

namespace gv::test {

std::shared_ptr<const ResourceLibrary> RulesLibrary() {
    // Built on the first call and shared by later fixtures, so the data is loaded once per test
    // run.
    static std::shared_ptr<const ResourceLibrary> library = LibraryWithOverlay("board/fixtures");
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
        // Covers '.' and also any letter not listed, so a mistyped letter deals a plain card
        // rather than failing.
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
    SetTestStage(*balance, stage, cluster, options.maxTurnCount, options.balanceTurn,
                 options.infinite);
    generator =
        resources.Instantiate("Prefabs/InGame/CardGenerator")->GetComponent<CardGenerator>();
    // The tables are replaced before the deal and the first frame, so refills during a test draw
    // from the test cards.
    generator->RandomCardGeneration = "CardTables/TestFill";
    generator->MonsterCardGeneration = "CardTables/TestMonsters";
    generator->BossCardGeneration = "CardTables/TestBosses";
    generator->CardGenerationTypes = {"CardTables/TestFill", "CardTables/TestFill",
                                      "CardTables/TestMonsters"};
    gm = resources.Instantiate("Prefabs/InGame/GameManager")->GetComponent<GameManager>();
    gm->PlayAnimation = options.playAnimation;

    std::vector<std::vector<std::string>> kinds;
    for (const std::string& row : rows) {
        std::vector<std::string> kindsInRow;
        // Spaces only separate the letters: "X . B" and "X.B" both give three cells.
        for (char c : row)
            if (c != ' ') kindsInRow.push_back(TypeFor(c));
        kinds.push_back(kindsInRow);
    }
    DealBoard(*gm, *generator, kinds, *balance);
    gm->IsGameStart = true;
    w.Frames(1);
}

std::vector<std::string> BoardFixture::Layout() const {
    return BoardRows(*gm, " ");
}

bool BoardFixture::Idle() const {
    // An open gate alone is not enough: the cards must also have finished behaving, no end check
    // may be pending, and the controller's action coroutine must have stopped.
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
