/*
 * Presents the stage and uses the time its animation takes to prepare the deal. StartMissionObejct
 * lists the tables and card templates to read, fills in the texts and picture, and plays the
 * animation, whose events call the methods registered in Awake. Meanwhile Update works through the
 * list a little each frame, first reading documents, then compiling templates. StartGame hands
 * over to the card generator and then to the game controller.
 */
#include "board/MissionObejct.h"

#include <algorithm>

#include "board/GameManager.h"
#include "cards/Card.h"
#include "engine/Animator.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "generation/BalanceManager.h"
#include "generation/CardGenerator.h"
#include "generation/StageCatalog.h"
#include "generation/StageClusterDefinition.h"
#include "presentation/SoundManager.h"

namespace gv {

GV_REGISTER_COMPONENT(MissionObejct);

namespace {

constexpr float kBossPictureScale = 1.4f;
const Vector3 kPictureOffset{0, 150, 0};

Text* TextAt(GameObject& root, const char* name) {
    GameObject* o = root.Find(name);
    return o ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

void MissionObejct::Awake() {
    TextStageName = TextAt(Owner(), "TextStageName");
    TextStageDesc = TextAt(Owner(), "TextStageDesc");
    // The animation's events reach these methods by name, so renaming one here cuts it off from
    // its event.
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("LowerBGMVolume", [this] { LowerBGMVolume(); });
    RegisterMethod("DefaultBGMVolume", [this] { DefaultBGMVolume(); });
    RegisterMethod("RemoveBossCard", [this] { RemoveBossCard(); });
}

void MissionObejct::StartMissionObejct() {
    readAhead.clear();
    compileAhead.clear();
    readAheadDone = 0;
    if (CardGenerator* generator = CardGenerator::Instance()) {
        for (const std::string& table : generator->TablesDealtFrom()) {
            readAhead.push_back(table);
            for (const std::string& card : StageCatalog::CardTemplatesOf(table))
                if (std::find(readAhead.begin(), readAhead.end(), card) == readAhead.end())
                    readAhead.push_back(card);
        }
    }
    SetMissionObejctInfo();
    Animator* animator = GetComponent<Animator>();
    if (animator) animator->Play("Start");
    // Without its animation the screen still starts the stage, so a bare scene plays.
    if (!animator || !animator->IsPlaying()) {
        // Stands in for two of the events. The music was not lowered, so it needs no restoring,
        // and nothing has been read ahead yet, so the deal does all its own loading.
        RemoveBossCard();
        StartGame();
    }
}

void MissionObejct::Update() {
    // readAheadDone runs through both lists as if they were one. With 5 documents and 3 templates,
    // the frames do documents 0 and 1, then 2 and 3, then document 4 and template 0, then
    // templates 1 and 2.
    const ResourceLibrary* library = GetWorld().GetResources().Library();
    // A document read here is one the deal would read (a broken one stops the game here as it
    // would there, a moment later).
    for (int i = 0; i < 2 && library && readAheadDone < readAhead.size() + compileAhead.size();
         ++i, ++readAheadDone) {
        if (readAheadDone < readAhead.size()) {
            library->Document(readAhead[readAheadDone]);
            // compileAhead stays empty until the last document is read. Filling it here, inside
            // the loop, raises the limit in the loop's condition, so compiling can begin in the
            // same frame.
            if (readAheadDone + 1 == readAhead.size()) compileAhead = DealtFirst();
        } else {
            library->Compiled(compileAhead[readAheadDone - readAhead.size()]);
        }
    }
}

std::vector<std::string> MissionObejct::DealtFirst() const {
    std::vector<std::string> templates;
    CardGenerator* generator = CardGenerator::Instance();
    if (!generator) return templates;
    for (const std::string& path :
         {generator->RandomCardGeneration, generator->MonsterCardGeneration}) {
        const CardGenerationType* table = path.empty() ? nullptr : StageCatalog::Get().Table(path);
        if (!table) continue;
        for (const CardGenerationEntry& entry : table->Cards) {
            const std::string& card = entry.CardDefinition.CardPrefab.path;
            // An entry with turn index 0 counts, one with 5 is left for the deal to compile if it
            // is ever drawn. A template named by several entries is listed once.
            if (entry.SwpanTurnIndex <= 0 &&
                std::find(templates.begin(), templates.end(), card) == templates.end())
                templates.push_back(card);
        }
    }
    return templates;
}

void MissionObejct::SetMissionObejctInfo() {
    BalanceManager* balance = BalanceManager::Instance();
    const StageDefinition* stage = balance ? balance->Stage : nullptr;
    if (!stage) return;
    if (TextStageName) TextStageName->text = stage->StageName;
    // The picture becomes a sibling of the stage name; without that text it goes under this
    // object.
    GameObject* beside = TextStageName ? TextStageName->Owner().Parent() : &Owner();
    Resources& resources = GetWorld().GetResources();
    bool infinite = balance->StageCluster && balance->StageCluster->IsInfiniteStage;
    if (infinite) {
        if (!stage->PrefabStageAnimation.empty())
            BossCard = resources.Instantiate(stage->PrefabStageAnimation, beside);
        if (TextStageDesc) TextStageDesc->text = "";
    } else {
        if (!stage->BossCards.empty())
            BossCard = resources.Instantiate(stage->BossCards.front().CardPrefab.path, beside);
        if (BossCard) {
            // A picture only: nothing on it moves, acts or answers taps.
            for (Component* c : BossCard->GetComponentsInChildren<Component>(true))
                if (dynamic_cast<Animator*>(c) || dynamic_cast<Card*>(c)) c->SetEnabled(false);
            BossCard->GetTransform().localScale = {kBossPictureScale, kBossPictureScale, 1};
            if (GameObject* frame = BossCard->Find("BossImageBackground")) frame->SetActive(false);
        }
        if (TextStageDesc) TextStageDesc->text = "kill the boss";
    }
    // Offset and sibling index apply to boss and intro picture alike, while the enlarged scale
    // above is for the boss card only. BossCard is null when the stage names no picture.
    if (BossCard) {
        BossCard->GetTransform().localPosition = kPictureOffset;
        BossCard->SetSiblingIndex(2);
    }
}

void MissionObejct::StartGame() {
    // The deal comes first because the controller's StartGame later places the player, the boss
    // and a magic box, which belong on a board already dealt.
    if (CardGenerator* generator = CardGenerator::Instance()) generator->GenerateCards();
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

void MissionObejct::LowerBGMVolume() {
    if (SoundManager* sound = SoundManager::Instance()) sound->LowerBGMVolume();
}

void MissionObejct::DefaultBGMVolume() {
    if (SoundManager* sound = SoundManager::Instance()) sound->DefaultBGMVolume();
}

void MissionObejct::RemoveBossCard() {
    if (BossCard) GetWorld().Destroy(BossCard);
    // Cleared so that a second call does not destroy the same picture again.
    BossCard = nullptr;
}

}  // namespace gv
