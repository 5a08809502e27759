#pragma once
// The first stage as a new player meets it, for the window's input script: the ads notice, the
// menu, the guided stage with its fights, the magic choice and the staff, then wandering the
// board until the stage is lost (timed for the fastest animation setting). The frame benchmark
// measures it and the damage-tracking test draws it.

namespace gv::test {

inline constexpr const char* kFirstStageScript =
    "8 await @AdConsent/Panel/OK 600\n"
    "8 tap @AdConsent/Panel/OK\n"
    "10 await Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton\n"
    "40 tap Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton\n"
    "50 await InGameTutorial/PanelObject/0 600\n"
    "90 tap CardGenerationTarget/0_0\n"
    "92 await InGameTutorial/PanelObject/1 180\n"
    "94 press Up\n"
    "95 await InGameTutorial/PanelObject/2 3000\n"
    "95 await InGameTutorial/PanelObject/3 1200\n"
    "96 release Up\n"
    "120 tap ChooseMagicManager/CanvasChooseMagic/MagicListPanel/Card1\n"
    "122 await InGameTutorial/PanelObject/4 600\n"
    "150 tap WeaponPopups/CanvasWeaponGain/Panel/ButtonClose\n"
    "152 await InGameTutorial/PanelObject/5 600\n"
    "153 press Up\n"
    "154 await InGameTutorial/PanelObject/6 3000\n"
    "155 await InGameTutorial/PanelObject/7 3000\n"
    "156 release Up\n"
    "161 await ChooseFateManager/CanvasChooseFate 12000 pressing 80 Right Down Left Up Tab Return\n"
    "200 quit\n";

}  // namespace gv::test
