// The authored game content holds together: the stage book's order and numbers, every name a
// record uses (card templates, tables, bosses, catalogue positions, pictures, sounds), the card
// tables' weights and spawn turns, and the texts that name rewards and unlocks.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "cards/BadBoxCard.h"
#include "cards/BossCard.h"
#include "cards/CountdownCard.h"
#include "cards/GradualPosionPortionCard.h"
#include "cards/InstantPosionPortionCard.h"
#include "cards/PlayerCard.h"
#include "cards/TrapCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generation/StageCatalog.h"
#include "persistence/SaveDataManager.h"
#include "progression/AchievementDataManager.h"
#include "progression/SkillManager.h"
#include "progression/WeaponManager.h"
#include "screens/MenuScenes.h"
#include "screens/SceneTemplates.h"
#include "support/TestWorld.h"

namespace gv {
namespace {

// Copies a JSON list into strings. An item of another type makes get throw, so a malformed list
// fails the test that reads it.
std::vector<std::string> Strings(const Json& list) {
    std::vector<std::string> out;
    for (const Json& item : list) out.push_back(item.get<std::string>());
    return out;
}

// Kinds no table holds: the bases that do nothing of their own, the player and the start
// weapon, and the kinds only other cards make (the whelp hatches from the egg, the small brother
// is left by the big one). The row-blasting keg stays out because nothing removes it after its
// blast, so it would blast again every turn.
const std::set<std::string> kNeverDrawn = {
    "PlayerCard",   "BoxCard",       "CountdownCard",           "TrapCard",
    "EmptyCard",    "WeaponCardold", "MonsterCardSmallBrother", "MonsterDragon",
    "DynamiteCard1"};

// The kinds the program makes by name: stage start, drops, bingo, the converting bosses.
const std::set<std::string> kMadeByName = {"PlayerCard",
                                           "MonsterCard",
                                           "MonsterCardSmallBrother",
                                           "MonsterDragon",
                                           "BombCard",
                                           "DynamiteCard",
                                           "GoldCard",
                                           "GoodBoxCard",
                                           "JewelCard",
                                           "MagicBoxCard",
                                           "WeaponCard",
                                           "InstantHealingPortionCard",
                                           "GradualHealingPortionCard",
                                           "GradualPosionPortionCard"};

// Every text below an object, in tree order.
void CollectTexts(GameObject& object, std::string& out) {
    // The line break ends each text, so a search for a reward line plus its break matches only
    // where the text ends with that line.
    if (const Text* text = object.GetComponent<Text>()) out += text->text + "\n";
    for (GameObject* child : object.Children()) CollectTexts(*child, out);
}

// Gathers the picture names below an object in the same way. Images without a picture are skipped,
// so an empty name never enters the set.
void CollectPictures(GameObject& object, std::set<std::string>& out) {
    if (const Image* image = object.GetComponent<Image>())
        if (!image->sprite.empty()) out.insert(image->sprite);
    for (GameObject* child : object.Children()) CollectPictures(*child, out);
}

// Shared ground of the content tests. The test framework builds a new fixture for each test, so
// cards and managers created in one test's world do not leak into the next; the catalogue is
// reached through a global accessor and is not rebuilt with it.
struct Content : ::testing::Test {
    test::TestWorld w{7, test::GameLibrary()};
    std::shared_ptr<const ResourceLibrary> library = test::GameLibrary();
    StageCatalog& catalog = StageCatalog::Get();

    // Turns a missing document into an exception that names the path, so the callers can use the
    // result without a null check. The returned reference points into the library, which the
    // fixture keeps alive.
    const Json& Doc(const std::string& path) {
        const Json* json = library->Document(path);
        if (!json) throw std::runtime_error("missing data " + path);
        return *json;
    }
    bool Has(const std::string& path) { return library->Document(path) != nullptr; }
    bool Picture(const std::string& name) { return Has("art/" + name); }
    // A sound name may stand for one file or for a numbered set, in which case the variant ending
    // in _0 must exist.
    bool Sound(const std::string& name) {
        return Has("sounds/effects/" + name) || Has("sounds/effects/" + name + "_0");
    }
    // The stage book of the main scene: its pages in order.
    const Json& StageBook() {
        // The book may sit at any depth of the scene, so the whole document is searched depth
        // first by class name, and the first match wins.
        const Json* found = nullptr;
        // A std::function and not a plain lambda, because the search has to call itself.
        std::function<void(const Json&)> visit = [&](const Json& node) {
            // Once the book is found, the calls still open return at once and cannot replace it
            // with a later match.
            if (found) return;
            if (node.is_object()) {
                if (node.value("class", "") == "StageClusterHeadUIController") found = &node;
                for (auto& [key, value] : node.items()) visit(value);
            } else if (node.is_array()) {
                for (const Json& item : node) visit(item);
            }
        };
        visit(Doc("Prefabs/Scenes/Main"));
        if (!found) throw std::runtime_error("the main scene has no stage book");
        return *found;
    }
    // The two lists are kept in page order, because stage numbers and unlock flags are matched to
    // them by position.
    std::vector<std::string> Normal() { return Strings(StageBook().at("StageClusters")); }
    std::vector<std::string> Infinite() { return Strings(StageBook().at("InfiniteClusters")); }
    // Every table the game draws from or a stage names.
    std::set<std::string> Tables() {
        std::set<std::string> tables;
        for (const std::string& path : library->PathsUnder("CardTables/")) tables.insert(path);
        return tables;
    }
    // Every card template (the shared base aside), by type name.
    std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        // The template root is cut from the front of each path, which leaves the type name that
        // tables and stages use.
        const std::string root = CardDefinition::kTemplateRoot;
        for (const std::string& path : library->PathsUnder(root)) {
            std::string name = path.substr(root.size());
            if (name != "CardBase") kinds.push_back(name);
        }
        return kinds;
    }
    // Builds a card in the test world from its template. The result is null when the template is
    // missing or carries no card component, so the callers can test both failures at once.
    Card* Make(const std::string& kind) {
        GameObject* object = w->GetResources().Instantiate(CardDefinition::kTemplateRoot + kind);
        return object ? object->GetComponent<Card>() : nullptr;
    }
    // What a draw of this name can put on the board: the monster redirect draws from the
    // monster table.
    std::vector<std::string> Outcomes(const std::string& name) {
        // Only this one name is redirected. The names found in the monster table are returned as
        // they stand and not looked up again.
        if (name != "MonsterCard") return {name};
        std::vector<std::string> out;
        for (const CardGenerationEntry& e : catalog.Table("CardTables/Monster")->Cards)
            out.push_back(e.CardDefinition.CardName);
        return out;
    }
    // Sorts cards by their class and not by name, so a new kind derived from one of these bases is
    // classed without a change to this list.
    bool IsBad(Card* card) {
        return dynamic_cast<MonsterCard*>(card) || dynamic_cast<CountdownCard*>(card) ||
               dynamic_cast<TrapCard*>(card) || dynamic_cast<BadBoxCard*>(card) ||
               dynamic_cast<InstantPosionPortionCard*>(card) ||
               dynamic_cast<GradualPosionPortionCard*>(card);
    }
    // The reward scene's presentation list.
    std::vector<std::string> Presentations() {
        // Finds the object by name and reads its first component; that component must stay first
        // in the scene for this to work.
        for (const Json& object : Doc("Prefabs/Scenes/Achievement").at("objects"))
            if (object.value("name", "") == "MainSceneAchievementShow")
                return Strings(object.at("components")[0].at("AchievementPrefab"));
        throw std::runtime_error("the reward scene has no presentation list");
    }
    WeaponManager& Weapons() {
        // Reloads the save data before the manager is created. Each call adds another manager to
        // the world, so a test calls this once and keeps the reference.
        SaveDataManager::LoadGameData();
        return w->CreateObject("WeaponManager").AddComponent<WeaponManager>();
    }
};

TEST_F(Content, TheStageBookRunsFromOneToTwentyOneInClustersThatEndOnTheRewards) {
    catalog.Validate();
    // The running sums of the sizes are 3, 8, 13, 16 and 21, the same numbers as the rewarded
    // stages. Resizing a cluster moves these ends, so both lists have to change together.
    const std::vector<size_t> sizes = {3, 5, 5, 3, 5};
    const std::set<int> rewarded = {3, 8, 13, 16, 21};
    std::vector<std::string> normal = Normal();
    ASSERT_EQ(normal.size(), sizes.size());
    // Counts on across clusters and is not reset, so a gap, a repeat or a swapped cluster shows up
    // as a wrong stage number.
    int next = 1;
    std::set<std::string> bosses;
    for (size_t c = 0; c < normal.size(); ++c) {
        const StageClusterDefinition* cluster = catalog.Cluster(normal[c]);
        // Stops the test on a missing cluster, because the lines below read through the pointer.
        ASSERT_NE(cluster, nullptr) << normal[c];
        EXPECT_FALSE(cluster->IsInfiniteStage) << normal[c];
        ASSERT_EQ(cluster->Stages.size(), sizes[c]) << normal[c];
        for (const StageDefinition& stage : cluster->Stages) {
            SCOPED_TRACE(stage.StageName);
            EXPECT_EQ(stage.StageIndex, next++);
            EXPECT_FALSE(stage.StageName.empty());
            EXPECT_GT(stage.MaxTurnCount, 0);
            EXPECT_GE(stage.BalanceTurn, 0);
            EXPECT_GE(stage.Handicap, 0);
            EXPECT_LT(stage.Handicap, 100) << "monsters must still grow";
            EXPECT_FALSE(stage.BossCards.empty());
            // Collected over the whole book, so that the comparison after the loop can ask for
            // each boss kind at least once without fixing its stage.
            for (const CardDefinition& boss : stage.BossCards) bosses.insert(boss.CardName);
        }
        const StageDefinition& last = cluster->Stages.back();
        EXPECT_TRUE(rewarded.count(last.StageIndex)) << "a cluster ends on a rewarded clear";
        // The first cluster, at c = 0, is exempt from the two-boss ending.
        if (c > 0) {
            EXPECT_GE(last.BossCards.size(), 2u) << normal[c] << " ends on two bosses";
        }
    }
    EXPECT_EQ(bosses,
              (std::set<std::string>{"BossCard", "BossDragon", "BossHealer", "BossRanger",
                                     "BossBombConverter", "BossMonsterConverter", "MiniBoss"}))
        << "every boss kind is met somewhere";

    // The endless pages: the same clusters, in the same order, as the endless manager holds.
    std::vector<std::string> infinite = Infinite();
    // Order matters in this comparison: two lists with the same clusters in a different order
    // would send a page to the wrong endless stage.
    EXPECT_EQ(infinite,
              Strings(Doc("Prefabs/InGame/InfinityStageManager").at("components")[0].at("Stages")));
    for (const std::string& path : infinite) {
        const StageClusterDefinition* cluster = catalog.Cluster(path);
        ASSERT_NE(cluster, nullptr) << path;
        EXPECT_TRUE(cluster->IsInfiniteStage) << path;
        for (const StageDefinition& stage : cluster->Stages) {
            EXPECT_LE(stage.StageIndex, 22) << "trap and blast damage scale with the number";
            // The endless page and mission screen show the intro instead of a boss.
            EXPECT_TRUE(Has(stage.PrefabStageAnimation)) << stage.StageName;
            EXPECT_NE(w->GetResources().Instantiate(stage.PrefabStageAnimation), nullptr);
        }
    }
    // No cluster is left out of the book or listed twice.
    std::multiset<std::string> listed(normal.begin(), normal.end());
    // A multiset keeps repeats, so a cluster listed twice makes the two sides differ just as a
    // forgotten one does.
    listed.insert(infinite.begin(), infinite.end());
    std::vector<std::string> files = library->PathsUnder("StageClusters/");
    EXPECT_EQ(listed, std::multiset<std::string>(files.begin(), files.end()));
}

TEST_F(Content, EveryTableOffersSomethingFromTheFirstTurnAndNeverOnlyAMagicBox) {
    // Turns 0 and 1 are always included, so the start of a stage is checked even if no entry names
    // them.
    std::set<int> thresholds = {0, 1};
    for (const std::string& path : Tables())
        for (const CardGenerationEntry& e : catalog.Table(path)->Cards)
            thresholds.insert(e.SwpanTurnIndex);
    for (const std::string& path : Tables()) {
        SCOPED_TRACE(path);
        const CardGenerationType* table = catalog.Table(path);
        ASSERT_NE(table, nullptr);
        ASSERT_FALSE(table->Cards.empty());
        std::set<std::string> listed;
        for (const CardGenerationEntry& e : table->Cards) {
            EXPECT_GE(e.SwpanTurnIndex, 0) << e.CardDefinition.CardName;
            EXPECT_GT(e.ProbCulmulation, 0) << e.CardDefinition.CardName << " is never drawn";
            // The second part of insert's result is false when the name was already in the set,
            // which is how a double entry is caught.
            EXPECT_TRUE(listed.insert(e.CardDefinition.CardName).second)
                << e.CardDefinition.CardName << " is listed twice";
        }
        // The active set only changes at spawn turns: checking each of them covers every turn.
        for (int turn : thresholds) {
            int weight = 0, boxWeight = 0;
            for (const CardGenerationEntry& e : table->Cards) {
                // An entry joins the draw at its spawn turn and stays in it, so the active weight
                // can only grow with the turn.
                if (e.SwpanTurnIndex > turn) continue;
                weight += e.ProbCulmulation;
                if (e.CardDefinition.CardName == "MagicBoxCard") boxWeight += e.ProbCulmulation;
            }
            // Since the weight does not shrink later, having something to draw at turns 0 and 1 is
            // enough for the rest of the stage.
            if (turn <= 1) {
                EXPECT_GT(weight, 0) << "nothing to draw at turn " << turn;
            }
            // If the magic box is the only active entry, both sums are equal and this fails; with
            // another active card of weight 5 and a box of 2 it reads 7 > 2.
            if (weight > 0) {
                EXPECT_GT(weight, boxWeight) << "only the magic box at turn " << turn;
            }
        }
    }
}

TEST_F(Content, EveryCardNameResolvesToATemplate) {
    // Starts from the names used in code, because a card made by name need not stand in any table
    // and would otherwise go unchecked.
    std::set<std::string> names = kMadeByName;
    for (const std::string& path : Tables())
        for (const CardGenerationEntry& e : catalog.Table(path)->Cards)
            names.insert(e.CardDefinition.CardName);
    for (const std::string& path : library->PathsUnder("Stages/")) {
        const StageDefinition* stage = catalog.Stage(path);
        ASSERT_NE(stage, nullptr) << path;
        // A stage stores the path of its table, so the path itself must be among the known ones.
        EXPECT_TRUE(Tables().count(stage->StageCardGenerationType)) << path;
        for (const CardDefinition& boss : stage->BossCards) names.insert(boss.CardName);
    }
    const Json& generator = Doc("Prefabs/InGame/CardGenerator").at("components")[0];
    std::vector<std::string> used = Strings(generator.at("CardGenerationTypes"));
    // These three keys each hold a single table path, while CardGenerationTypes above holds a
    // list; all of them go through the same check.
    for (const char* key : {"RandomCardGeneration", "MonsterCardGeneration", "BossCardGeneration"})
        used.push_back(generator.at(key).get<std::string>());
    for (const std::string& table : used) EXPECT_TRUE(Tables().count(table)) << table;
    for (const std::string& name : names) EXPECT_NE(Make(name), nullptr) << name;
}

// The card description popup shows the template's own name and text for any card held down:
// they are written once, in the template, with the picture the card shows.
TEST_F(Content, EveryCardKindHasANameADescriptionAndAPicture) {
    // A card built without a template still has the default name and text of its class. A template
    // whose texts equal these never set its own.
    const PlayerCard placeholder;
    for (const std::string& kind : Kinds()) {
        SCOPED_TRACE(kind);
        Card* card = Make(kind);
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->CardName.empty());
        EXPECT_NE(card->CardName, placeholder.CardName);
        EXPECT_NE(card->CardDesc, placeholder.CardDesc);
        // A description must say more than the name: a plain copy of the name has the same length
        // and fails.
        EXPECT_GT(card->CardDesc.size(), card->CardName.size());
        // The face is found by the child's name, so renaming that object in a template breaks the
        // lookup. The asserts stop before a null is read.
        GameObject* face = card->Owner().Find("ImageCharactor");
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->GetComponent<Image>(), nullptr);
        EXPECT_TRUE(Picture(face->GetComponent<Image>()->sprite)) << "no picture on the face";
    }
    EXPECT_FALSE(Has("Texts/CardDescriptions")) << "card texts live in the templates only";
}

TEST_F(Content, EveryKindIsDrawnFromATableOrMadeByAnotherCard) {
    std::set<std::string> drawn;
    for (const std::string& path : Tables())
        for (const CardGenerationEntry& e : catalog.Table(path)->Cards) {
            // Two views of the same entry: the cards a draw can really produce count as reachable,
            // while the ban below applies to the name as the table lists it.
            for (const std::string& kind : Outcomes(e.CardDefinition.CardName)) drawn.insert(kind);
            EXPECT_FALSE(kNeverDrawn.count(e.CardDefinition.CardName))
                << path << " holds " << e.CardDefinition.CardName;
        }
    for (const std::string& kind : Kinds())
        EXPECT_TRUE(drawn.count(kind) || kMadeByName.count(kind) || kNeverDrawn.count(kind))
            << kind << " never reaches the board";
}

TEST_F(Content, EachTableHoldsItsOwnKindOfCard) {
    // Builds one card for each possible outcome of a table. The monster redirect is followed, so a
    // table that lists MonsterCard is judged by the monsters it can deal.
    auto entries = [&](const std::string& table) {
        std::vector<std::pair<std::string, Card*>> out;
        for (const CardGenerationEntry& e : catalog.Table(table)->Cards)
            for (const std::string& kind : Outcomes(e.CardDefinition.CardName))
                out.emplace_back(kind, Make(kind));
        return out;
    };
    for (auto& [kind, card] : entries("CardTables/Monster")) {
        ASSERT_NE(card, nullptr) << kind;
        // Countdown cards are accepted as well, since a monster that counts down need not derive
        // from MonsterCard.
        EXPECT_TRUE(dynamic_cast<MonsterCard*>(card) || dynamic_cast<CountdownCard*>(card))
            << kind << " is no monster";
        EXPECT_FALSE(dynamic_cast<BossCard*>(card)) << kind;
    }
    for (auto& [kind, card] : entries("CardTables/General"))
        EXPECT_FALSE(dynamic_cast<BossCard*>(card)) << "a boss among the board cards: " << kind;
    for (auto& [kind, card] : entries("CardTables/GoodBox"))
        EXPECT_FALSE(IsBad(card)) << "the good box holds " << kind;
    for (auto& [kind, card] : entries("CardTables/BadBox"))
        EXPECT_TRUE(IsBad(card)) << "the bad box holds " << kind;

    // The endless stages draw every boss kind from this table, the weaker ones first.
    std::set<std::string> bosses, stageBosses;
    for (const CardGenerationEntry& e : catalog.Table("CardTables/Boss")->Cards) {
        EXPECT_NE(dynamic_cast<BossCard*>(Make(e.CardDefinition.CardName)), nullptr)
            << e.CardDefinition.CardName;
        bosses.insert(e.CardDefinition.CardName);
    }
    for (const std::string& path : library->PathsUnder("Stages/"))
        for (const CardDefinition& boss : catalog.Stage(path)->BossCards)
            stageBosses.insert(boss.CardName);
    // Equal sets work in both directions: no boss met in a stage is absent from the table, and the
    // table offers none that no stage uses.
    EXPECT_EQ(bosses, stageBosses);
}

TEST_F(Content, EveryPictureListAndSoundATemplateNamesExists) {
    // Problems are gathered and printed together at the end, so one run shows every missing file
    // and not just the first.
    std::vector<std::string> missing;
    auto check = [&](const std::string& key, const Json& value, const std::string& path) {
        std::string lower = key;
        // Lower case lets one search match sprites, SpriteCircle and similar keys. The cast to
        // unsigned char is needed because tolower is undefined for negative values.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool sound = lower.find("sound") != std::string::npos;
        bool picture = lower.find("sprite") != std::string::npos;
        // Any other text naming a file of an art folder is a picture too ("ImageCardGray").
        if (!sound && !picture && value.is_string()) {
            // This branch goes by the value, since the key gives no hint. Calling rfind with
            // position 0 only tests whether the name starts with the folder.
            const std::string name = value.get<std::string>();
            for (const char* folder : {"bosses/", "cards/", "effects/", "robes/", "skills/",
                                       "status/", "ui/", "weapons/"})
                if (name.rfind(folder, 0) == 0 && !Picture(name))
                    missing.push_back(path + ": " + key + " " + name);
        }
        // From here on the key decides. A picture such as cards/GoldCard is looked up as
        // art/cards/GoldCard, while a sound name is tried alone and as a numbered variant.
        if (!sound && !picture) return;
        std::vector<std::string> names;
        // A key may hold one name or a list of them; both end up in the same vector, and other
        // types leave it empty.
        if (value.is_string()) names.push_back(value.get<std::string>());
        if (value.is_array())
            for (const Json& item : value)
                if (item.is_string()) names.push_back(item.get<std::string>());
        // Pictures always sit in a folder ("cards/GoldCard"); a plain name is a scene object.
        for (const std::string& name : names)
            if (!name.empty() && (sound || name.find('/') != std::string::npos) &&
                !(sound ? Sound(name) : Picture(name)))
                missing.push_back(path + ": " + key + " " + name);
    };
    std::function<void(const Json&, const std::string&)> visit = [&](const Json& node,
                                                                     const std::string& path) {
        if (node.is_object()) {
            for (auto& [key, value] : node.items()) {
                // Each value is checked under its own key before the walk goes into it, because a
                // nested value can no longer see the key it was stored under.
                check(key, value, path);
                visit(value, path);
            }
        } else if (node.is_array()) {
            for (const Json& item : node) visit(item, path);
        }
    };
    for (const std::string& path : library->PathsUnder("Prefabs/")) visit(Doc(path), path);
    for (const std::string& path : library->PathsUnder("Catalogues/")) visit(Doc(path), path);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(Content, EveryCatalogueItemIsDrawnAndCanBeObtained) {
    WeaponManager& m = Weapons();
    // The counts are fixed because positions carry meaning: rewards, prices and the checks below
    // address staffs and robes by index.
    ASSERT_EQ(m.WeaponList.size(), 10u);
    ASSERT_EQ(m.SkinList.size(), 7u);
    std::set<EffectKind> elements;
    bool drawableAtStart = false;
    for (size_t i = 0; i < m.WeaponList.size(); ++i) {
        const Weapon& weapon = m.WeaponList[i];
        SCOPED_TRACE(weapon.ItemName);
        elements.insert(weapon.SpecialEffect);
        // Gathers the animation frames, the circle and the card background into one list, so a
        // single loop can check them.
        std::vector<std::string> pictures = weapon.sprites;
        pictures.insert(pictures.end(), weapon.SpriteCircle.begin(), weapon.SpriteCircle.end());
        pictures.push_back(weapon.SpriteCardBackground);
        // The icon is optional: an empty name is accepted, a filled one must lead to a picture.
        if (!weapon.SpriteSpecialWeaponIcon.empty())
            pictures.push_back(weapon.SpriteSpecialWeaponIcon);
        ASSERT_FALSE(weapon.sprites.empty());
        for (const std::string& picture : pictures) EXPECT_TRUE(Picture(picture)) << picture;
        for (const auto* list :
             {&weapon.ParticleFire, &weapon.ParticleBookCollection, &weapon.ParticleExplosion})
            for (const std::string& effect : *list) EXPECT_TRUE(Has(effect)) << effect;
        EXPECT_FALSE(weapon.ItemMidName.empty() || weapon.ItemEffect.empty() ||
                     weapon.MagicInfoShort.empty() || weapon.MagicInfoLong.empty());
        // The flag and the effect kind say the same thing twice in the data, so they must be
        // edited together.
        EXPECT_EQ(weapon.IsWeaponHasAttackEffect, weapon.SpecialEffect != EffectKind::Default);
        // Owned from the start (0), given by the tutorial (1) or a stage reward (2-5), or sold.
        if (i > 5) {
            EXPECT_GT(weapon.PurchasePriceCash, 0);
        }
        // Index 0, the Normal Staff, is left out because its weight must be exactly 0, as checked
        // after the loop.
        if (i > 0) {
            EXPECT_GT(weapon.ProbCulmulation, 0) << "every staff can turn up in a run";
        }
        // A single staff with spawn turn 0 and a positive weight is enough, so the result is
        // accumulated over the list.
        drawableAtStart |= weapon.SwpanTurnIndex == 0 && weapon.ProbCulmulation > 0;
    }
    EXPECT_TRUE(drawableAtStart) << "the first magic box must offer a staff";
    // Ten staffs and ten different kinds in the set mean that no two staffs share an effect.
    EXPECT_EQ(elements.size(), 10u) << "the plain staff and nine elements";
    EXPECT_EQ(m.WeaponList[0].ItemName, "Normal Staff");
    EXPECT_EQ(m.WeaponList[0].ProbCulmulation, 0);
    for (size_t i = 0; i < m.SkinList.size(); ++i) {
        const Skin& robe = m.SkinList[i];
        SCOPED_TRACE(robe.ItemName);
        ASSERT_FALSE(robe.sprites.empty());
        for (const std::string& picture : robe.sprites) EXPECT_TRUE(Picture(picture)) << picture;
        EXPECT_FALSE(robe.ItemMidName.empty() || robe.ItemEffect.empty());
        // Robes 0 to 2 need no price; from index 3 on a robe has to be for sale.
        if (i > 2) {
            EXPECT_GT(robe.PurchasePriceCash, 0);
        }
    }
    EXPECT_EQ(m.SkinList[1].ItemName, "Toxicproof Robe");
    EXPECT_EQ(m.SkinList[2].ItemName, "Fireproof Robe");
    // This robe is looked up by its name and not by position, so the exact spelling in the
    // catalogue matters.
    EXPECT_NE(m.FindSkin("Robe of alchemy"), nullptr);

    SkillManager& skills = w->CreateObject("SkillManager").AddComponent<SkillManager>();
    for (const auto& skill : skills.SkillList)
        EXPECT_TRUE(Picture(skill->SpriteSkillIcon)) << skill->SkillName;
}

TEST_F(Content, RewardTextsNameWhatTheClearsGrant) {
    WeaponManager& m = Weapons();
    std::set<int> announced;
    // Both sets live across the loop, so an item granted again by a later clear does not count as
    // new. This relies on the rewards being listed in stage order.
    std::set<size_t> earlierWeapons, earlierRobes;  // granted by the rewards before this one
    for (const Json& reward : Doc("Texts/Rewards").at("Rewards")) {
        int stage = reward.at("StageIndex").get<int>();
        SCOPED_TRACE(stage);
        announced.insert(stage);
        EXPECT_FALSE(AchievementDataManager::IsEmptyPrefab(stage)) << "the scene flow shows it";
        std::string lines;
        // The lines are joined so that an item's name may stand in any of them.
        for (const std::string& line : Strings(reward.at("Lines"))) lines += line + "\n";
        for (const std::string& picture : Strings(reward.at("Pictures")))
            EXPECT_TRUE(Picture(picture)) << picture;

        // The record is a reference to the live save data, so the assignment clears it in place.
        // Together with the cleared purchase flags, it makes whatever is owned after GiveReward
        // the work of this one clear.
        SaveData& record = SaveDataManager::Data();
        record = SaveData{};
        for (Weapon& weapon : m.WeaponList) weapon.isPurchased = false;
        for (Skin& robe : m.SkinList) robe.isPurchased = false;
        AchievementDataManager::GiveReward(stage);
        // Everything new the clear grants is announced: nothing more, nothing less.
        std::set<size_t> newWeapons, newRobes, listedWeapons, listedRobes;
        // The flag is tested first, so an item not owned is never entered among the earlier ones.
        // If a clear grants weapon 3 and a later one grants it again, insert returns false the
        // second time and it is not new.
        for (size_t i = 0; i < m.WeaponList.size(); ++i)
            if (m.WeaponList[i].isPurchased && earlierWeapons.insert(i).second)
                newWeapons.insert(i);
        for (size_t i = 0; i < m.SkinList.size(); ++i)
            if (m.SkinList[i].isPurchased && earlierRobes.insert(i).second) newRobes.insert(i);
        for (int i : reward.at("Weapons").get<std::vector<int>>())
            listedWeapons.insert(static_cast<size_t>(i));
        for (int i : reward.at("Robes").get<std::vector<int>>())
            listedRobes.insert(static_cast<size_t>(i));
        EXPECT_EQ(newWeapons, listedWeapons);
        EXPECT_EQ(newRobes, listedRobes);
        for (int i : reward.at("Weapons").get<std::vector<int>>()) {
            // The index comes from the data, so its range is checked before it is used; an assert
            // ends the test and not just the loop.
            ASSERT_TRUE(i >= 0 && i < static_cast<int>(m.WeaponList.size())) << "weapon " << i;
            EXPECT_TRUE(m.WeaponList[static_cast<size_t>(i)].isPurchased) << "weapon " << i;
            EXPECT_NE(lines.find(m.WeaponList[static_cast<size_t>(i)].ItemName), std::string::npos);
        }
        for (int i : reward.at("Robes").get<std::vector<int>>()) {
            ASSERT_TRUE(i >= 0 && i < static_cast<int>(m.SkinList.size())) << "robe " << i;
            EXPECT_TRUE(m.SkinList[static_cast<size_t>(i)].isPurchased) << "robe " << i;
            EXPECT_NE(lines.find(m.SkinList[static_cast<size_t>(i)].ItemName), std::string::npos);
        }
        std::vector<std::string> opened = Strings(reward.at("InfiniteClusters"));
        // The flags match the endless pages by position: page 0 belongs to UnlockInfinityStage1,
        // page 1 to the second flag and page 2 to the third.
        const bool flags[3] = {record.UnlockInfinityStage1, record.UnlockInfinityStage2,
                               record.UnlockInfinityStage3};
        std::vector<std::string> infinite = Infinite();
        for (size_t k = 0; k < infinite.size(); ++k) {
            bool named = std::find(opened.begin(), opened.end(), infinite[k]) != opened.end();
            // Compares both ways: an unlock that is not announced fails, and so does an
            // announcement without an unlock.
            EXPECT_EQ(named, flags[k]) << infinite[k];
            if (named) {
                ASSERT_NE(catalog.Cluster(infinite[k]), nullptr) << infinite[k];
                // A cluster is announced by the name of its first stage, so the text must follow
                // if that stage is renamed.
                EXPECT_NE(lines.find(catalog.Cluster(infinite[k])->Stages[0].StageName),
                          std::string::npos);
            }
        }
    }
    // The same five numbers as the cluster ends in the stage book, so a clear that closes a
    // cluster has its announcement.
    EXPECT_EQ(announced, (std::set<int>{3, 8, 13, 16, 21}));
}

TEST_F(Content, TheRewardSceneShowsEachAnnouncementWithItsTextsAndPictures) {
    std::vector<std::string> prefabs = Presentations();
    // Stores pointers into the library's document and not copies; they stay valid because the
    // fixture holds the library.
    std::map<int, const Json*> rewards;
    for (const Json& reward : Doc("Texts/Rewards").at("Rewards"))
        rewards[reward.at("StageIndex").get<int>()] = &reward;
    for (int stage = 1; stage <= static_cast<int>(prefabs.size()); ++stage) {
        SCOPED_TRACE(stage);
        const std::string& path = prefabs[static_cast<size_t>(stage - 1)];
        // An empty entry means that the stage shows nothing. Stage 3, for instance, is entry 2,
        // and it must be filled exactly when a reward text for stage 3 exists.
        ASSERT_EQ(path.empty(), !rewards.count(stage)) << "entry i - 1 presents stage i";
        if (path.empty()) continue;
        GameObject* shown = w->GetResources().Instantiate(path);
        ASSERT_NE(shown, nullptr) << path;
        std::string texts;
        // The texts are read from the built object, so the check covers what the scene would show
        // and not just what the data file says.
        CollectTexts(*shown, texts);
        const Json& reward = *rewards[stage];
        EXPECT_NE(texts.find(reward.at("Title").get<std::string>()), std::string::npos);
        for (const std::string& line : Strings(reward.at("Lines")))
            EXPECT_NE(texts.find(line + "\n"), std::string::npos) << line;
        std::set<std::string> pictures;
        CollectPictures(*shown, pictures);
        for (const std::string& picture : Strings(reward.at("Pictures")))
            EXPECT_TRUE(pictures.count(picture)) << picture;
    }
    // The last rewarded stage is 21, which needs entry 20. A shorter list would end the loop early
    // and leave that reward unchecked.
    EXPECT_GE(prefabs.size(), 21u);
}

TEST_F(Content, ContinuingFromARewardMarksItShownAndGoesHome) {
    RegisterGameScenes();
    // A bare main scene is enough, because only the change of scene is tested. The registry is
    // global, so the registration outlives this test and is put right on its last line.
    SceneRegistry::Global().Register("Main", [](World& world) { world.CreateObject("menu"); });
    // Has to be set before the scene loads, since it selects the presentation: 8 leads to the
    // object Reward8 below.
    AchievementDataManager::Data().AchievementIndexToShow = 8;
    w->LoadSceneNow("Achievement");
    w.Frames(30);
    GameObject* button = w->Find("Reward8/ImagePage/ButtonContinue");
    ASSERT_NE(button, nullptr) << "the stage 8 presentation is shown";
    EXPECT_EQ(w->ActiveScene(), "Achievement");
    ASSERT_TRUE(button->GetComponent<Button>()->Click());
    // The click need not change the scene in the same frame, so frames are stepped until the main
    // scene is active.
    EXPECT_TRUE(w.StepUntil([&] { return w->ActiveScene() == "Main"; }));
    EXPECT_EQ(AchievementDataManager::Data().AchievementIndexToShow, 0);
    RegisterMenuScenes();  // the real main menu for the tests that follow
}

// Each offer's labels say what it grants and what it costs.
TEST_F(Content, ShopOffersShowTheirGoodsAndPrices) {
    // Maps a purchase index to the amount it grants, for example index 12 to 36. A changed grant
    // or a new offer needs an entry here.
    const std::map<int, int> grants = {{4, 50},   {10, 1},   {11, 3},   {12, 36},
                                       {13, 100}, {14, 600}, {15, 1400}};
    std::set<int> offered;
    std::function<void(const Json&)> visit = [&](const Json& node) {
        if (node.is_array())
            for (const Json& item : node) visit(item);
        if (!node.is_object()) return;
        for (const Json& component : node.value("components", Json::array())) {
            if (component.value("class", "") != "ShopButtonConditionChecker") continue;
            std::string name = node.value("name", "");
            int index = component.at("PurchaseIndex").get<int>();
            // An assert leaves only the function it stands in, so this ends the visit to the
            // current node while the rest of the shop is still walked.
            ASSERT_TRUE(grants.count(index)) << name << " grants nothing";
            EXPECT_TRUE(offered.insert(index).second) << "two offers of " << index;
            std::string labels;
            // Joins the labels below the offer's object. It calls itself for the children, since a
            // label may sit several levels down.
            std::function<void(const Json&)> texts = [&](const Json& n) {
                if (n.is_array())
                    for (const Json& item : n) texts(item);
                if (!n.is_object()) return;
                for (const Json& c : n.value("components", Json::array()))
                    if (c.value("class", "") == "Text") labels += c.value("text", "") + " ";
                texts(n.value("children", Json::array()));
            };
            texts(node.value("children", Json::array()));
            EXPECT_NE(labels.find(std::to_string(grants.at(index))), std::string::npos) << name;
            // A missing price counts as 0, so an offer may ask for jewels, gold, both or neither.
            int cash = component.value("RequireCash", 0), gold = component.value("RequireGold", 0);
            if (cash > 0) {
                EXPECT_NE(labels.find(std::to_string(cash) + " jewels"), std::string::npos) << name;
            }
            if (gold > 0) {
                EXPECT_NE(labels.find(std::to_string(gold) + " gold"), std::string::npos) << name;
            }
            // An equality of two conditions: offer 4 must have no price, and any other offer must
            // have one.
            EXPECT_EQ(index == 4, cash == 0 && gold == 0) << name << ": only the video is free";
        }
        // Goes on into all values of the node, so offers nested in panels at any depth are found.
        for (auto& [key, value] : node.items()) visit(value);
    };
    visit(Doc("Prefabs/Scenes/Shop"));
    // With repeats and unknown indices already reported above, equal sizes mean that each listed
    // grant is on offer.
    EXPECT_EQ(offered.size(), grants.size());
}

TEST_F(Content, TheTutorialHasEightPanelsAndNamesItsGift) {
    const Json& tutorial = Doc("Texts/Tutorial");
    const Json& panels = tutorial.at("Panels");
    ASSERT_EQ(panels.size(), 8u);
    for (int step = 0; step < 8; ++step) {
        // The step number stored in a panel must equal its position, so the list can be indexed by
        // step, as the checks below do.
        EXPECT_EQ(panels[static_cast<size_t>(step)].at("Step").get<int>(), step);
        EXPECT_FALSE(panels[static_cast<size_t>(step)].at("Text").get<std::string>().empty());
    }
    // The last step gives the staff picked among the offers; its panel leaves room for the name.
    EXPECT_NE(panels[7].at("Text").get<std::string>().find("{staff}"), std::string::npos);
    // The panels after each tutorial monster's death name the card it drops, as the board shows.
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Panel 2 follows the monster that leaves the magic box, panel 6 the one that leaves the
    // healing potion. The names are read from the templates, so renaming a card without changing
    // its panel fails.
    for (auto [step, drop] : {std::pair<size_t, const char*>{2, "MagicBoxCard"},
                              std::pair<size_t, const char*>{6, "GradualHealingPortionCard"}}) {
        Card* card = Make(drop);
        ASSERT_NE(card, nullptr) << drop;
        EXPECT_NE(lower(panels[step].at("Text").get<std::string>()).find(lower(card->CardName)),
                  std::string::npos)
            << "panel " << step << " names " << card->CardName;
    }
}

}  // namespace
}  // namespace gv
