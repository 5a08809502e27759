/*
 * Connects buttons to the promotion's UI handler. Start asks the subclass for an action through
 * onFindMethod and adds it to the button on the same object; the subclasses only choose the
 * handler method. The "CrossPromotion" object and its handler must exist by the time Start runs,
 * since the search is not repeated.
 */
#include "service/event/ButtonEventBinder.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "service/CrossPromotionUIEventHandler.h"
#include "service/view/View.h"

namespace gv::Orvane::Event {

namespace {
// The handler is reached by object id at click time: the promotion may be gone by then.
std::function<void()> Bind(void (CrossPromotionUIEventHandler::*method)()) {
    GameObject* object = World::Current().Find("CrossPromotion");
    // The empty function tells Start that there is nothing to add.
    if (!object || !object->GetComponent<CrossPromotionUIEventHandler>()) return {};
    uint64_t id = object->Id();
    // Captures the id and the method, not the object, so a click after the promotion has gone
    // finds nothing and does nothing.
    return [id, method] {
        if (GameObject* o = World::Current().FindById(id))
            if (auto* handler = o->GetComponent<CrossPromotionUIEventHandler>())
                (handler->*method)();
    };
}
}  // namespace

void ButtonEventBinder::Start() {
    std::function<void()> action = onFindMethod();
    if (!action) return;
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(action);
}

void CheckButtonEventBinder::Load(const Fields& f) {
    type = View::ReadPromotionType(f, "type", type);
}

// Image and slide promotions have a click method; for other types the result is empty and the
// button gets no listener.
std::function<void()> CheckButtonEventBinder::onFindMethod() {
    if (type == PromotionType::SLIDE) return Bind(&CrossPromotionUIEventHandler::onSlideTypeClick);
    if (type == PromotionType::IMAGE) return Bind(&CrossPromotionUIEventHandler::onImageTypeClick);
    return {};
}

std::function<void()> XButtonEventBinder::onFindMethod() {
    return Bind(&CrossPromotionUIEventHandler::onHide);
}

GV_REGISTER_COMPONENT(CheckButtonEventBinder);
GV_REGISTER_COMPONENT(XButtonEventBinder);

}  // namespace gv::Orvane::Event
