#pragma once
// OrvaneLibrary: builds the library's scene objects with their default layout: the persistent
// "CrossPromotion" object (session, loaders, pacer, texture and view life cycles, the image and
// slide promotion screens), the privacy popup with its setting guide, the forced-update popup
// and the (initially inactive) holder of the outside SDKs. Badges go on the game's own screens.

#include "service/PromotionData.h"

namespace gv {
class GameObject;
class World;
}  // namespace gv

namespace gv::Orvane {

class CrossPromotion;
class ForceUpdate;
class SessionLifeCycle;
namespace View {
class PrivacyPopup;
}
namespace Badge {
class Badge;
}

struct OrvaneLibrary {
    GameObject* root = nullptr;
    CrossPromotion* crossPromotion = nullptr;
    SessionLifeCycle* session = nullptr;
    View::PrivacyPopup* privacyPopup = nullptr;
    ForceUpdate* forceUpdate = nullptr;
    GameObject* thirdParties = nullptr;

    static OrvaneLibrary Build(World& world, Company company = Company::Orvane);
    // A badge (raw picture, button and fade-in) under the parent.
    static Badge::Badge& AddBadge(World& world, GameObject* parent);
};

}  // namespace gv::Orvane
