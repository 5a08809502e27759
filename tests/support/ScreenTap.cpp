/*
 * Turns a control into a click at the middle of its drawn rectangle, after a hit test on the same
 * layout.
 */
#include "support/ScreenTap.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "platform/layout/ScreenLayout.h"

namespace gv::test {

void TapDrawn(TestWorld& w, GameObject* control) {
    ASSERT_NE(control, nullptr);
    ScreenLayout layout = ScreenLayout::Build(w.world(), {720, 1280});
    const DrawItem* item = layout.Find(control);
    ASSERT_NE(item, nullptr) << control->Name() << " is not drawn";
    Vector2 centre{item->rect.x + item->rect.w / 2, item->rect.y + item->rect.h / 2};
    const GameObject* hit = layout.HitTest(centre);
    // A failed ASSERT returns from this function, so no click is pushed, but the calling test runs
    // on.
    ASSERT_EQ(hit, control) << control->Name() << " is covered by " << (hit ? hit->Path() : "nothing");
    w->PushInput({InputEvent::Kind::PointerClick, Key::Unknown, control->Id(), centre});
    w.Frames(1);
}

}  // namespace gv::test
