/*
 * Drives the tutorial overlay as a step counter that the rest of the game advances. While the
 * record lacks IsClearTutorial, Start shows the start objects and schedules StartTutorial, which
 * hides them and opens step 0. NextStep is told the step just finished and moves finger and panels
 * to the one after it, using the step number as index into both lists. At kLastStep it also puts
 * the finished flag, the staff and the start weapon into the record and saves. The menu's hint
 * depends on that same flag.
 */
#include "board/InGameTutorial.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "integration/AttributionInit.h"
#include "persistence/SaveDataManager.h"
#include "progression/WeaponManager.h"
#include "screens/ScreenHooks.h"

namespace gv {

GV_REGISTER_COMPONENT(InGameTutorial);
GV_REGISTER_COMPONENT(MainTutorial);

namespace {

// A missing holder gives an empty list, so the loops and size checks over it simply do nothing.
std::vector<GameObject*> ChildrenOf(GameObject& root, const char* name) {
    GameObject* holder = root.Find(name);
    return holder ? holder->Children() : std::vector<GameObject*>{};
}

void Analytics(const std::string& mainName, const std::string& subName) {
    if (AttributionInit* attribution = AttributionInit::Instance())
        attribution->SendMessage_Attribution(mainName, subName);
}

}  // namespace

InGameTutorial* InGameTutorial::Instance() { return InstanceOf<InGameTutorial>(); }

void InGameTutorial::Load(const Fields& f) {
    if (!f.Has("FingerPosition")) return;
    const Json& list = f.Raw().at("FingerPosition");
    if (!list.is_array()) f.Fail("FingerPosition", "a list of [x, y, z] points");
    for (const Json& point : list) {
        if (!point.is_array() || point.size() != 3 || !point[0].is_number() ||
            !point[1].is_number() || !point[2].is_number())
            f.Fail("FingerPosition", "a list of [x, y, z] points");
        FingerPosition.push_back(
            {point[0].get<float>(), point[1].get<float>(), point[2].get<float>()});
    }
}

void InGameTutorial::Awake() {
    // One per in-game scene; the screens advance it through their hook.
    if (!ClaimSingleInstance(this, false)) return;
    FingerObejct = Owner().Find("FingerObejct");
    PanelObject = ChildrenOf(Owner(), "PanelObject");
    StartObject = ChildrenOf(Owner(), "StartObject");
    // Start schedules this method by name through Invoke, so both names must stay the same.
    RegisterMethod("StartTutorial", [this] { StartTutorial(); });
    World& world = GetWorld();
    // The hook keeps no pointer to the overlay but looks it up on each call, so a step raised when
    // there is none is dropped.
    ScreenHooks::Get(world).tutorialNextStep = [](int step) {
        if (InGameTutorial* tutorial = Instance()) tutorial->NextStep(step);
    };
}

void InGameTutorial::Start() {
    if (SaveDataManager::Data().IsClearTutorial) return;
    for (GameObject* o : StartObject) o->SetActive(true);
    Invoke("StartTutorial", 1);
}

void InGameTutorial::StartTutorial() {
    Analytics("tutorial", "start");
    for (GameObject* o : StartObject) o->SetActive(false);
    NextStep(-1);
}

// The step comes from the argument, not from counting up: NextStep(3) leads to step 4 even from
// step 1. NextStep(7) makes Step 8, which closes the last of eight panels, and later calls return
// at once.
void InGameTutorial::NextStep(int i) {
    if (Step > kLastStep) return;
    Step = i + 1;
    if (FingerObejct && Step >= 0 && Step < static_cast<int>(FingerPosition.size()))
        FingerObejct->GetTransform().localPosition = FingerPosition[static_cast<size_t>(Step)];
    for (GameObject* panel : PanelObject) panel->SetActive(false);
    if (Step >= 0 && Step < static_cast<int>(PanelObject.size()))
        PanelObject[static_cast<size_t>(Step)]->SetActive(true);
    if (Step == kLastStep) {
        if (FingerObejct) FingerObejct->SetActive(false);
        SaveData& data = SaveDataManager::Data();
        data.IsClearTutorial = true;
        Analytics("tutorial", "end");
        // The same position indexes the weapons in play and those in the record. Each list is
        // checked by itself: position 3 needs at least four entries.
        const size_t reward = static_cast<size_t>(RewardWeapon());
        WeaponManager* weapons = WeaponManager::Instance();
        if (weapons && weapons->WeaponList.size() > reward) {
            weapons->WeaponList[reward].isPurchased = true;
            NameTheStaff(weapons->WeaponList[reward]);
        }
        if (data.Weapons.size() > reward) data.Weapons[reward].IsPurchased = true;
        // The kept staff is the start weapon: a player who never opens the blacksmith plays the
        // next stages with it. Set in play as well as in the record, or the game in memory would
        // go on with the old one until the record is read again (what a resume or a replay does).
        if (weapons && weapons->WeaponList.size() > reward)
            weapons->SetStartWeapon(&weapons->WeaponList[reward]);
        else if (data.Weapons.size() > reward)
            data.EquipedWeaponIndex = static_cast<int>(reward);
        // Saved only after flag, purchase and start weapon are set, so the record never says
        // finished without them.
        SaveDataManager::SaveData();
    } else if (Step == 1) {
        if (FingerObejct) FingerObejct->SetActive(true);
    }
}

// Carried weapons outside 1 to kOffers are passed over: carrying 0 and 3 gives 3, carrying only 0
// gives 1. Of several offers the first carried wins.
int InGameTutorial::RewardWeapon() const {
    if (WeaponManager* weapons = WeaponManager::Instance())
        for (const Weapon* carried : weapons->GetEquipedWeapons()) {
            int index = weapons->IndexOf(carried);
            if (index >= 1 && index <= kOffers) return index;
        }
    return 1;
}

void InGameTutorial::NameTheStaff(const Weapon& staff) {
    if (static_cast<size_t>(kLastStep) >= PanelObject.size()) return;
    for (Text* text : PanelObject[kLastStep]->GetComponentsInChildren<Text>(true)) {
        const std::string mark = "{staff}";
        for (size_t at = text->text.find(mark); at != std::string::npos; at = text->text.find(mark))
            text->text.replace(at, mark.size(), staff.ItemMidName);
    }
}

void MainTutorial::Awake() { TutorialObject = Owner().Find("TutorialObject"); }

void MainTutorial::Start() {
    if (TutorialObject) TutorialObject->SetActive(!SaveDataManager::Data().IsClearTutorial);
}

}  // namespace gv
