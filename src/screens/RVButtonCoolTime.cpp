/*
 * Switches a video button between ready and cooling according to the saved RVCoolTime. Load reads
 * child paths, Awake turns them into objects, and each Update applies the current state to them;
 * the time is only read here, not counted down.
 */
#include "screens/RVButtonCoolTime.h"

#include <cmath>
#include <cstdio>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/SaveDataManager.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(RVButtonCoolTime);

void RVButtonCoolTime::Load(const Fields& fields) {
    fields.Read("ObjectsToEnable", enablePaths);
    fields.Read("ObjectsToDisable", disablePaths);
    fields.Read("TextCoolTime", textPath);
}

void RVButtonCoolTime::Awake() {
    // Pointers set beforehand are kept, and paths that find no object are left out of the lists.
    if (!Button_) Button_ = GetComponent<Button>();
    for (const std::string& path : enablePaths)
        if (GameObject* o = Owner().Find(path)) ObjectsToEnable.push_back(o);
    for (const std::string& path : disablePaths)
        if (GameObject* o = Owner().Find(path)) ObjectsToDisable.push_back(o);
    if (!TextCoolTime) TextCoolTime = FindWidget<Text>(Owner(), textPath);
}

std::string RVButtonCoolTime::FormatCoolTime(float seconds) {
    // Both parts are rounded down: 125.9 s gives 2 minutes and 5 seconds, "02:05". The last
    // fraction of a second reads "00:00" while the button is still cooling.
    int minutes = static_cast<int>(std::floor(seconds / 60));
    int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

void RVButtonCoolTime::CheckRVButton() {
    const SaveData& data = SaveDataManager::Data();
    if (!data.IsClearTutorial) Owner().SetActive(false);
    bool cooling = data.RVCoolTime > 0;
    if (Button_) Button_->interactable = !cooling;
    // The two lists are opposites: the first is visible when the offer is ready, the second while
    // it cools.
    for (GameObject* o : ObjectsToEnable) o->SetActive(!cooling);
    for (GameObject* o : ObjectsToDisable) o->SetActive(cooling);
    if (cooling && TextCoolTime) TextCoolTime->text = FormatCoolTime(data.RVCoolTime);
}

}  // namespace gv
