/*
 * Turns card tables into cards on the board in two steps. A Dice method draws an entry by weight
 * and yields a template path, then GenerateCardType instantiates that template under the target
 * object, sizes and places it, and records it in the GameManager's grid. The filling, dealing and
 * good or bad card methods chain these steps. An empty draw result is not handled by them but ends
 * in GenerateCardType's warning. Grid cell, Card::Position and the object's local position
 * describe one place, so code that moves a card must keep all three in step.
 */
#include "generation/CardGenerator.h"

#include "board/GameManager.h"
#include "cards/Card.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "generation/StageCatalog.h"
#include "presentation/CardAnimator.h"

namespace gv {

GV_REGISTER_COMPONENT(CardGenerator);
GV_REGISTER_COMPONENT(BoardSizeOverride);

namespace {
// Korean for "This card type does not exist. Please check the prefab"; the type name or path is
// appended straight after it.
const char* kMissingTemplate = "존재하지 않는 카드 종류 입니다. 프리팹을 확인해 주세요";
}

CardGenerator* CardGenerator::Instance() {
    return InstanceOf<CardGenerator>();
}

void BoardSizeOverride::Load(const Fields& f) {
    f.Read("Width", Width);
    f.Read("Height", Height);
}

void CardGenerator::Load(const Fields& f) {
    f.Read("CardSizeWidth", CardSizeWidth);
    f.Read("CardSizeHeight", CardSizeHeight);
    f.Read("xSpace", xSpace);
    f.Read("ySpace", ySpace);
    f.Read("RandomCardGeneration", RandomCardGeneration);
    f.Read("MonsterCardGeneration", MonsterCardGeneration);
    f.Read("BossCardGeneration", BossCardGeneration);
    f.Read("CardGenerationTypes", CardGenerationTypes);
    f.Read("CardGenerationTarget", CardGenerationTarget);
}

std::vector<std::string> CardGenerator::TablesDealtFrom() const {
    std::vector<std::string> tables{RandomCardGeneration, MonsterCardGeneration};
    // Starts at 1 because element 0 is not dealt from. A table named in two roles is listed twice,
    // as only empty paths are removed.
    for (size_t i = 1; i < CardGenerationTypes.size(); ++i) tables.push_back(CardGenerationTypes[i]);
    tables.push_back(BossCardGeneration);
    std::erase_if(tables, [](const std::string& table) { return table.empty(); });
    return tables;
}

void CardGenerator::Awake() {
    if (auto* size = GetWorld().FindObjectOfType<BoardSizeOverride>()) {
        ColumnNum = size->Width;
        RowNum = size->Height;
    } else {
        ColumnNum = 3;
        RowNum = 3;
    }
    ClaimSingleInstance(this, true);
}

// Remembers the target's id instead of a pointer, so when the id no longer leads to an object the
// target is looked up by name again, and created if that fails too.
GameObject& CardGenerator::Target() {
    World& world = GetWorld();
    if (GameObject* cached = world.FindById(targetId)) return *cached;
    GameObject* found = world.Find(CardGenerationTarget);
    if (!found) found = &world.CreateObject(CardGenerationTarget);
    targetId = found->Id();
    return *found;
}

// Without a GameManager the turn counts as 0, which leaves only entries with a spawn turn of 0 or
// less active.
int CardGenerator::BalanceTurn() const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetBalanceTurn() : 0;
}

// An empty path means no table is configured and gives nullptr; a path that is set but leads
// nowhere makes the catalog throw.
const CardGenerationType* CardGenerator::TableAt(const std::string& path) {
    return path.empty() ? nullptr : StageCatalog::Get().Table(path);
}

int CardGenerator::TotalProb(const CardGenerationType& table) {
    int turn = BalanceTurn();
    int total = 0;
    for (const auto& entry : table.Cards)
        if (entry.SwpanTurnIndex <= turn) total += entry.ProbCulmulation;
    return total;
}

int CardGenerator::TotalProb(const std::string& cardGenerationType) {
    const CardGenerationType* table = TableAt(cardGenerationType);
    return table ? TotalProb(*table) : 0;
}

// Draws a number below total and returns the entry whose running sum first exceeds it. With active
// weights 5, 3 and 2 the total is 10; a draw of 6 passes the sum 5 and stops at 8, so index 1 is
// chosen. The total must come from TotalProb at the same turn, since both have to skip the same
// entries. An entry of weight 0 never raises the sum and so is never chosen.
int CardGenerator::Walk(const CardGenerationType& table, int total) {
    int a = GetWorld().RulesRandom().Range(0, total);
    int turn = BalanceTurn();
    int sum = 0;
    for (size_t i = 0; i < table.Cards.size(); ++i) {
        const auto& entry = table.Cards[i];
        if (entry.SwpanTurnIndex > turn) continue;
        sum += entry.ProbCulmulation;
        if (a < sum) return static_cast<int>(i);
    }
    return -1;
}

CardPrefab CardGenerator::DiceCard(const std::string& cardGenerationType, bool IsStart) {
    const CardGenerationType* table = TableAt(cardGenerationType);
    if (!table || table->Cards.empty()) return {};
    int total = TotalProb(*table);
    // True when the entry is a magic box that must be refused, either because the opening board is
    // being dealt or because CheckHasMagicCard reports true.
    auto mayNotBeMagicBox = [&](int index) {
        if (table->Cards[static_cast<size_t>(index)].CardDefinition.CardName != "MagicBoxCard")
            return false;
        GameManager* gm = GameManager::Instance();
        return IsStart || (gm && gm->CheckHasMagicCard());
    };
    int chosen = Walk(*table, total);
    // The first draw is followed by at most 16 redraws; the cap ends the loop for a table whose
    // only drawable entry is the magic box. The substitute search then goes by table order and
    // ignores weights, so it can pick even an entry of weight 0.
    for (int redraw = 0; chosen >= 0 && mayNotBeMagicBox(chosen); ++redraw) {
        if (redraw == kMagicBoxRedraws) {
            // A table that keeps giving the magic box: take its first other active entry.
            chosen = -1;
            int turn = BalanceTurn();
            for (size_t i = 0; i < table->Cards.size() && chosen < 0; ++i)
                if (table->Cards[i].SwpanTurnIndex <= turn &&
                    table->Cards[i].CardDefinition.CardName != "MagicBoxCard")
                    chosen = static_cast<int>(i);
            break;
        }
        chosen = Walk(*table, total);
    }
    // With nothing chosen, for example when no entry is active yet, the first entry is returned
    // whatever its spawn turn.
    if (chosen < 0) return table->Cards.front().CardDefinition.CardPrefab;
    const CardDefinition& definition = table->Cards[static_cast<size_t>(chosen)].CardDefinition;
    // A MonsterCard entry stands for "some monster": its weight decides how often one comes, and a
    // second draw from the monster table decides which.
    if (definition.CardName == "MonsterCard") return DiceMonsterCard();
    Log::Debug(definition.CardPrefab.path);
    return definition.CardPrefab;
}

CardPrefab CardGenerator::DiceMonsterCard() {
    const CardGenerationType* table = TableAt(MonsterCardGeneration);
    if (!table || table->Cards.empty()) return {};
    int chosen = Walk(*table, TotalProb(*table));
    return table->Cards[static_cast<size_t>(chosen < 0 ? 0 : chosen)].CardDefinition.CardPrefab;
}

// Returns the whole definition and not just the template, so the caller gets the card's name as
// well.
CardDefinition CardGenerator::DiceBossCard() {
    const CardGenerationType* table = TableAt(BossCardGeneration);
    if (!table || table->Cards.empty()) return {};
    int chosen = Walk(*table, TotalProb(*table));
    return table->Cards[static_cast<size_t>(chosen < 0 ? 0 : chosen)].CardDefinition;
}

Card* CardGenerator::GenerateCardType(Vector2Int position, const std::string& CardType,
                                      int AnimationType) {
    // num counts requests, not cards made: a request that fails here or in the template variant
    // still leaves it one higher.
    num += 1;
    std::string path = CardDefinition::kTemplateRoot + CardType;
    if (!GetWorld().GetResources().Has(path)) {
        Log::Warning(std::string(kMissingTemplate) + CardType);
        return nullptr;
    }
    num -= 1;  // counted once, by the template variant
    return GenerateCardType(position, CardPrefab{path}, AnimationType);
}

Card* CardGenerator::GenerateCardType(Vector2Int position, const CardPrefab& cardPrefab,
                                      int AnimationType) {
    num += 1;
    Resources& resources = GetWorld().GetResources();
    if (cardPrefab.Empty() || !resources.Has(cardPrefab.path)) {
        Log::Warning(std::string(kMissingTemplate) + cardPrefab.path);
        return nullptr;
    }
    GameObject* object = resources.Instantiate(cardPrefab.path, &Target());
    Card* card = object ? object->GetComponent<Card>() : nullptr;
    if (!card) {
        // A template without a Card component has already been instantiated by now, so the object
        // is destroyed to leave no stray child under the target.
        if (object) GetWorld().Destroy(object);
        Log::Warning(std::string(kMissingTemplate) + cardPrefab.path);
        return nullptr;
    }
    object->SetName(std::to_string(position.x) + "_" + std::to_string(position.y));
    if (auto* rect = object->GetComponent<RectTransform>())
        rect->sizeDelta = {CardSizeWidth, CardSizeHeight};
    card->Position = position;
    // With the default spacing and 3 x 3 cells, columns lie at x = -330, -110 and 110 and rows at
    // y = -450, -150 and 150. getPosition repeats this formula, so change both together. The
    // template's own z is kept.
    object->GetTransform().localPosition = {xSpace * position.x - xSpace * ColumnNum * 0.5f,
                                            ySpace * position.y - ySpace * RowNum * 0.5f,
                                            object->GetTransform().localPosition.z};
    // Whether the cell already holds a card is not checked here; FillEmptyPlaceRandomCard tests
    // that before it calls.
    if (GameManager* gm = GameManager::Instance()) gm->Cards.Set(position, card);
    if (card->cardAnimator) {
        if (AnimationType == 1)
            card->cardAnimator->PlayEmptySpinFill();
        else if (AnimationType == 2)
            card->cardAnimator->PlayScaleBig();
    }
    return card;
}

void CardGenerator::GenerateCards() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The fresh grid replaces the old one without destroying the cards in it, which is why Restart
    // removes them first.
    gm->Cards = CardGrid(ColumnNum, RowNum);
    for (int x = 0; x < ColumnNum; ++x)
        for (int y = 0; y < RowNum; ++y)
            GenerateCardType({x, y}, DiceCard(RandomCardGeneration, true), 1);
}

void CardGenerator::FillEmptyPlaceRandomCard(Vector2Int position, int AnimationType) {
    GameManager* gm = GameManager::Instance();
    // Cells outside the grid and cells that hold a card are left alone, so the whole-board variant
    // can call this for each cell.
    if (!gm || !gm->Cards.Contains(position) || gm->Cards.Get(position)) return;
    GenerateCardType(position, DiceCard(RandomCardGeneration, false), AnimationType);
}

void CardGenerator::FillEmptyPlaceRandomCard(int AnimationType) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            FillEmptyPlaceRandomCard({x, y}, AnimationType);
}

Card* CardGenerator::GenerateGoodCard(Vector2Int position, int AnimationType) {
    if (CardGenerationTypes.size() < 2) return nullptr;
    return GenerateCardType(position, DiceCard(CardGenerationTypes[1], false), AnimationType);
}

Card* CardGenerator::GenerateBadCard(Vector2Int position, int AnimationType) {
    if (CardGenerationTypes.size() < 3) return nullptr;
    return GenerateCardType(position, DiceCard(CardGenerationTypes[2], false), AnimationType);
}

void CardGenerator::Restart() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (int x = 0; x < gm->Cards.Width(); ++x)
        for (int y = 0; y < gm->Cards.Height(); ++y)
            if (Card* card = gm->Cards.Get(x, y)) card->DestroySelf();
    GenerateCards();
}

void CardGenerator::Suffle() {
    Log::Debug("Suffle");
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CardGrid& cards = gm->Cards;
    int rows = cards.Height();
    int n = cards.Width() * rows;
    // Numbers the cells column by column: with 3 rows, index 5 is column 1, row 2.
    auto cell = [rows](int i) { return Vector2Int{i / rows, i % rows}; };
    Random& random = GetWorld().RulesRandom();
    for (int i = 0; i < n - 1; ++i) {
        // The partner is drawn from i onwards, itself included, so a card may stay where it is and
        // each order is equally likely given an even random source. Empty cells are swapped like
        // filled ones.
        int j = random.Range(i, n);
        Vector2Int a = cell(i), b = cell(j);
        Card* ca = cards.Get(a);
        Card* cb = cards.Get(b);
        if (ca) ca->Position = b;
        if (cb) cb->Position = a;
        cards.Set(a, cb);
        cards.Set(b, ca);
    }
    // So far only the grid and each card's Position have changed. A card with an animator gets
    // ResetPosition as a callback of its spin; one without is reset at once.
    for (int x = 0; x < cards.Width(); ++x) {
        for (int y = 0; y < rows; ++y) {
            Card* card = cards.Get(x, y);
            if (!card || !card->cardAnimator) {
                if (card) card->ResetPosition();
                continue;
            }
            card->cardAnimator->PlaySpin360({}, [card] { card->ResetPosition(); });
        }
    }
}

// Gives the point even for an empty cell, as it reads no card. With a target at x = 0 and scale
// 0.01, column 2 of the default board lies at 110 * 0.01 = 1.1.
Vector2 CardGenerator::getPosition(Vector2Int position) {
    GameObject& target = Target();
    Vector3 ref = target.WorldPosition();
    // The spacing is in the target's own units, as the cards' local positions are; a scaled
    // board (cards drawn in card pixels) carries it into world units.
    Vector3 scale = target.WorldScale();
    return {ref.x + scale.x * (xSpace * position.x - xSpace * ColumnNum * 0.5f),
            ref.y + scale.y * (ySpace * position.y - ySpace * RowNum * 0.5f)};
}

}  // namespace gv
