#pragma once
// SessionLifeCycle: the session sequence run once the privacy popup has closed: the install
// identifier (first run only), the access data, and the install referrer in the run that
// obtained a new identifier.

#include "engine/Component.h"
#include "engine/Event.h"

namespace gv::Orvane {

class CrossPromotion;
namespace Http {
class AccessDataLoader;
class AndroidReferrerRequester;
class UUIDLoader;
}  // namespace Http

class SessionLifeCycle : public Component {
  public:
    enum class Status {
        INIT = 0,
        UUID_SUCCESS = 1,
        UUID_FAIL = 2,
        ACCESS_SUCCESS = 3,
        ACCESS_FAIL = 4
    };

    CrossPromotion* crossPromotion = nullptr;
    Http::UUIDLoader* uuidLoader = nullptr;
    Http::AccessDataLoader* accessDataLoader = nullptr;
    Http::AndroidReferrerRequester* referrerRequester = nullptr;
    Status state = Status::INIT;
    gv::Event<Status> onStateChange;
    bool isGotUUID = false;
    bool isGotReferrer = false;

    static SessionLifeCycle* instance();
    // Partners missing on this object are added to it.
    void Awake() override;

    static void initializeCrossPromotionSession();
    void initalizeSessionLifeCycle();
    void onReceiveUUID(bool ok);
    void onGetReferrer();
    void trySendReferrer();
    void onSendAccess();
    void onReceiveAccess(bool ok);

  private:
    void SetState(Status next);
};

}  // namespace gv::Orvane
