/*
 * Runs the session as a chain of callbacks: the identifier first, then the access data, whose
 * outcome is handed to CrossPromotion. The referrer arrives on its own schedule, so isGotUUID and
 * isGotReferrer record which half is there and the later one sends the request. Awake has to run
 * before the sequence starts, because the loaders are used without a null check.
 */
#include "service/SessionLifeCycle.h"

#include "engine/ComponentFactory.h"
#include "engine/World.h"
#include "service/Config.h"
#include "service/CrossPromotion.h"
#include "service/Logger.h"
#include "service/http/AccessDataLoader.h"
#include "service/http/AndroidReferrerRequester.h"
#include "service/http/UUIDLoader.h"

namespace gv::Orvane {

SessionLifeCycle* SessionLifeCycle::instance() {
    return InstanceOf<SessionLifeCycle>();
}

void SessionLifeCycle::Awake() {
    // A component that loses the claim stops here, with no partners added and no referrer
    // listener.
    if (!ClaimSingleInstance(this, false)) return;
    // A field that is already set wins, then a component on this object, then a newly added one.
    // The three partners are therefore never null afterwards; crossPromotion is just looked up and
    // may stay null.
    auto partner = [this]<class T>(T*& field) {
        if (!field) field = GetComponent<T>();
        if (!field) field = &Owner().AddComponent<T>();
    };
    partner(uuidLoader);
    partner(accessDataLoader);
    partner(referrerRequester);
    if (!crossPromotion) crossPromotion = GetComponent<CrossPromotion>();
    referrerRequester->onMessageReceive.AddListener([this] { onGetReferrer(); });
}

void SessionLifeCycle::SetState(Status next) {
    // Stored before the event goes out, so a listener that reads state sees the new value.
    state = next;
    onStateChange.Invoke(next);
}

void SessionLifeCycle::initializeCrossPromotionSession() {
    SessionLifeCycle* session = instance();
    if (!session) {
        Logger::error("SessionLifeCycle Null Reference");
        return;
    }
    session->initalizeSessionLifeCycle();
}

void SessionLifeCycle::initalizeSessionLifeCycle() {
    if (!Config::didCrossPromotionIDSet()) return;
    // A later close of the privacy popup starts the sequence again; one request at a time.
    if (uuidLoader->IsRequesting() || accessDataLoader->IsRequesting()) return;
    SetState(Status::INIT);
    // With a stored identifier the state goes from INIT straight to the access result. isGotUUID
    // is not set on this path, which keeps the referrer to the run that obtained the identifier.
    if (Http::UUIDLoader::hasUUID()) {
        uuidLoader->setUUID();
        onSendAccess();
    } else {
        uuidLoader->request([this](bool ok) { onReceiveUUID(ok); });
    }
}

void SessionLifeCycle::onReceiveUUID(bool ok) {
    // A failure ends the sequence before the access request; a later start tries the identifier
    // again.
    if (!ok) {
        SetState(Status::UUID_FAIL);
        return;
    }
    SetState(Status::UUID_SUCCESS);
    isGotUUID = true;
    onSendAccess();
    if (isGotReferrer) referrerRequester->request();
}

void SessionLifeCycle::onGetReferrer() {
    isGotReferrer = true;
    if (isGotUUID) referrerRequester->request();
}

void SessionLifeCycle::trySendReferrer() {
    if (isGotUUID && isGotReferrer) referrerRequester->request();
}

void SessionLifeCycle::onSendAccess() {
    accessDataLoader->request([this](bool ok) { onReceiveAccess(ok); });
}

void SessionLifeCycle::onReceiveAccess(bool ok) {
    SetState(ok ? Status::ACCESS_SUCCESS : Status::ACCESS_FAIL);
    // Covers a CrossPromotion that sits on another object or was not there yet during Awake.
    CrossPromotion* cp = crossPromotion ? crossPromotion : CrossPromotion::Instance();
    if (cp) cp->onPromotionDataLoad(ok);
}

GV_REGISTER_COMPONENT(SessionLifeCycle);

}  // namespace gv::Orvane
