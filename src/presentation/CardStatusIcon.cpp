#include "presentation/CardStatusIcon.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace gv {

GV_REGISTER_COMPONENT(CardStatusIcon);

void CardStatusIcon::Awake() {
    image = GetComponent<Image>();
}

void CardStatusIcon::ShowIcon() {
    // An icon switched off before its first frame never fades back in.
    if (off || !image) return;
    showing = StartSequence(EnumShowIcon());
}

void CardStatusIcon::OffIcon() {
    off = true;
    StopSequence(showing);
    StopSequence(hiding);
    if (!image) {
        GetWorld().Destroy(&Owner());
        return;
    }
    hiding = StartSequence(EnumOffIcon());
    // An inactive icon runs no sequences: remove it at once.
    if (!hiding) GetWorld().Destroy(&Owner());
}

Sequence CardStatusIcon::EnumShowIcon() {
    while (image->color.a < 1) {
        image->color.a = std::min(1.0f, image->color.a + 0.02f);
        co_await NextFrame();
    }
}

Sequence CardStatusIcon::EnumOffIcon() {
    while (image->color.a >= 0) {
        image->color.a -= 0.02f;
        co_await NextFrame();
    }
    GetWorld().Destroy(&Owner());
}

}  // namespace gv
