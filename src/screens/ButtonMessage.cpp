/*
 * Adds a click listener in Awake that finds the target object and sends it the method name.
 */
#include "screens/ButtonMessage.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace gv {

GV_REGISTER_COMPONENT(ButtonMessage);

void ButtonMessage::Load(const Fields& fields) {
    fields.Read("Target", Target);
    fields.Read("Method", Method);
}

void ButtonMessage::Awake() {
    if (Button* button = GetComponent<Button>()) button->onClick.AddListener([this] { Send(); });
}

bool ButtonMessage::Send() {
    // Looked up again on each click, so the target may appear after this button's Awake; a null
    // target ends in the warning below.
    GameObject* target = Target.empty() ? &Owner() : GetWorld().Find(Target);
    if (target && target->SendMessage(Method)) return true;
    Log::Warning("Button \"" + Owner().Path() + "\": nothing took \"" + Method + "\" on \"" +
                 Target + "\"");
    return false;
}

}  // namespace gv
