/*
 * Wires the panel's two buttons: quitting asks the World to end, while staying deactivates the
 * dialog's object without destroying it, so its listeners remain for the next time it is shown.
 */
#include "screens/QuitDialog.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "screens/ScreenRefs.h"

namespace gv {

GV_REGISTER_COMPONENT(QuitDialog);

void QuitDialog::Awake() {
    if (auto* quit = FindWidget<Button>(Owner(), "Panel/ButtonQuit"))
        quit->onClick.AddListener([this] { Quit(); });
    if (auto* stay = FindWidget<Button>(Owner(), "Panel/ButtonStay"))
        stay->onClick.AddListener([this] { Stay(); });
}

void QuitDialog::Quit() {
    Log::Debug("Quit");
    GetWorld().RequestQuit();
}

void QuitDialog::Stay() {
    Owner().SetActive(false);
}

}  // namespace gv
