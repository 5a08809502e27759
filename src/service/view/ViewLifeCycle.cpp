/*
 * Translates the load and visibility statuses of the CrossPromotion singleton into this
 * component's own state and event. Awake subscribes, Start sets INIT, and both routes end in
 * SetState.
 */
#include "service/view/ViewLifeCycle.h"

#include "engine/ComponentFactory.h"
#include "service/CrossPromotion.h"

namespace gv::Orvane::View {

void ViewLifeCycle::Awake() {
    CrossPromotion* cp = CrossPromotion::Instance();
    if (!cp) return;
    cp->onStateChange.AddListener([this](CrossPromotion::Status s) {
        switch (s) {
            case CrossPromotion::Status::LOAD_SUCCESS:
                SetState(Status::LOAD_SUCCESS);
                break;
            case CrossPromotion::Status::LOAD_FAIL:
                SetState(Status::LOAD_FAIL);
                break;
            case CrossPromotion::Status::SHOW:
                SetState(Status::SHOW);
                break;
            case CrossPromotion::Status::HIDE:
                SetState(Status::HIDE);
                break;
            // Other statuses change no state and raise no event.
            default:
                break;
        }
    });
}

void ViewLifeCycle::initialize() {
    SetState(Status::INIT);
}

void ViewLifeCycle::SetState(Status next) {
    // Stored before the event goes out, so a listener that reads state already sees the new value.
    state = next;
    onStateChange.Invoke(next);
}

GV_REGISTER_COMPONENT(ViewLifeCycle);

}  // namespace gv::Orvane::View
