#!/usr/bin/env python3
"""Writes the scene layouts data/Prefabs/Scenes/{Splash,InGame,Achievement}.json, the in-game
controller's template data/Prefabs/InGame/GameManager.json (camera, screen texts, card
description) and the reward presentations data/Prefabs/Achievements/Reward<stage>.json.

The layouts are plain data read by the scene builder; this script only spares writing the nine
fate cards and the three end panels by hand. Run it after changing a layout here."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Prefabs", "Scenes")


def rect(pos=(0, 0), size=(100, 100)):
    return {"class": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, value="", pos=(0, 0), size=(400, 60), font=32, color=(1, 1, 1, 1), active=True,
         pivot=None, outline=False):
    label = {"class": "Text", "text": value, "fontSize": font, "color": list(color)}
    if pivot:
        label["pivot"] = list(pivot)
    o = {"name": name, "components": [rect(pos, size), label]}
    if outline:
        o["components"].append({"class": "Outline", "effectColor": [0.08, 0.06, 0.1, 1],
                                "effectDistance": 2})
    if not active:
        o["active"] = False
    return o


def image(name, sprite="", pos=(0, 0), size=(100, 100), color=(1, 1, 1, 1), active=True,
          extra=None, children=None, raycast=True):
    picture = {"class": "Image", "sprite": sprite, "color": list(color)}
    if not raycast:
        picture["raycastTarget"] = False
    o = {"name": name, "components": [rect(pos, size), picture]}
    o["components"] += extra or []
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, label_children, pos, size=(360, 110), color=(0.35, 0.25, 0.45, 1), back=False):
    # back: the back key (Escape) presses this button while it is shown.
    extra = [{"class": "Button"}] + ([{"class": "BackButtonListener"}] if back else [])
    return image(name, "ui/Button", pos, size, color, extra=extra, children=label_children)


def managers():
    return [{"prefab": "Prefabs/InGame/BalanceManager"},
            {"prefab": "Prefabs/InGame/InfinityStageManager"},
            {"prefab": "Prefabs/InGame/CardGenerator"},
            {"prefab": "Prefabs/InGame/CardAnimationManager"},
            {"name": "SoundManager", "components": [{"class": "SoundManager"}]},
            {"name": "WeaponManager", "components": [{"class": "WeaponManager"}]},
            {"name": "PlayerStatManager", "components": [{"class": "PlayerStatManager"}]},
            {"name": "SkillManager", "components": [{"class": "SkillManager"}]},
            {"name": "BackKeyManager", "components": [{"class": "BackKeyManager"}]},
            {"prefab": "Prefabs/Effects/ParticleManager"}]


def fader():
    return {"name": "CanvasFader",
            "components": [{"class": "Canvas", "sortingOrder": 100}, rect((0, 0), (1080, 1920)),
                           {"class": "Image", "sprite": "", "color": [0, 0, 0, 1],
                            "raycastTarget": False},
                           {"class": "CanvasFader", "fadeTime": 0.3}]}


def scene_controller():
    return {"name": "SceneController", "components": [{"class": "SceneController"}]}


def end_panel(name, title, revive=False, order=50):
    # A parchment page that fits the 720 x 1280 screen, dark ink on it.
    dark = (0.2, 0.12, 0.1, 1)
    panel = [image("ImagePaper", "ui/PanelLight", (0, 0), (640, 940)),
             text("TextTitle", title, (0, 370), (560, 90), 56, dark)]
    if revive:
        panel += [text("CountdownText", "10", (0, 180), (300, 160), 120, (0.5, 0.1, 0.1, 1)),
                  text("TextReviveCost", "30 jewels: 10 more turns", (0, 40), (560, 60), 30,
                       dark),
                  button("ButtonNext", [text("TextButton", "Revive", (0, 0), (300, 80), 36)],
                         (0, -140)),
                  button("ButtonGiveUp", [text("TextGiveUp", "Give up", (0, 0), (300, 80), 30)],
                         (0, -290), (300, 90), (0.3, 0.3, 0.3, 1), back=True)]
    else:
        panel += [text("TextTurnCount", "", (0, 250), (500, 60), 36, dark),
                  text("TextKill", "", (0, 185), (500, 60), 36, dark),
                  image("IconGold", "ui/Coin", (-190, 110), (48, 48), raycast=False),
                  text("TextReward", "", (-100, 110), (180, 60), 36, dark),
                  image("IconEnchant", "ui/EnchantStone", (60, 110), (48, 48), raycast=False),
                  text("TextReward3", "", (150, 110), (180, 60), 36, dark),
                  button("ButtonWatchRV",
                         [text("LabelGetFree", "Watch", (-60, 0), (200, 60), 28),
                          text("TextReward2", "", (60, 0), (120, 60), 28),
                          text("TextRVRewardEffect", "X1", (150, 40), (100, 50), 26,
                               (1, 0.85, 0.3, 1)),
                          image("video", "ui/ButtonVideo", (-150, 0), (60, 60)),
                          image("coin", "ui/Coin", (100, 0), (50, 50))],
                         (0, -70)),
                  button("ButtonNext",
                         [text("TextButton", "", (0, 0), (300, 80), 36),
                          image("ImageHome", "ui/ButtonHome", (0, 0), (80, 80), active=False)],
                         (0, -250), back=True)]
    return {"name": name,
            "components": [{"class": "Canvas", "sortingOrder": order},
                           rect((0, 0), (1080, 1920)),
                           {"class": "CanvasGameEnd", "IsPlaySoundStamp": not revive,
                            "IsPlaySoundPenWrite": not revive,
                            "IsPlaySoundResultElementCarve": False},
                           {"class": "CanvasPopup", "TargetPanel": "Panel"}],
            "children": [{"name": "Panel", "active": False,
                          "components": [rect((0, 0), (1080, 1920))],
                          "children": [image("ImageShade", "", (0, 0), (1080, 1920),
                                             (0, 0, 0, 0.6))] + panel}]}


def fate_chooser():
    cards = []
    for i in range(9):
        x = (i % 3 - 1) * 230
        y = 250 - (i // 3) * 315
        cards.append({"name": str(i), "active": False,
                      "components": [rect((x, y), (200, 280)),
                                     {"class": "Image", "sprite": "ui/FateCard"},
                                     {"class": "Button"},
                                     {"class": "Animator",
                                      "states": {"Start": "Fate/Start",
                                                 "ChooseGood": "Fate/ChooseGood",
                                                 "ChooseBad": "Fate/ChooseBad"}},
                                     {"class": "ChooseCard"}],
                      "children": [image("ResultBad", "ui/ResultBad", (0, 0), (200, 280),
                                         active=False),
                                   image("ResultGood", "ui/ResultGood", (0, 0), (200, 280),
                                         active=False)]})
    return {"name": "ChooseFateManager",
            "components": [{"class": "ChooseFateManager"}],
            "children": [{"name": "CanvasChooseFate", "active": False,
                          "components": [{"class": "Canvas", "sortingOrder": 40},
                                         rect((0, 0), (1080, 1920))],
                          "children": [image("Background", "", (0, 0), (1080, 1920),
                                             (0, 0, 0, 0)),
                                       text("Text_", "Choose your fate", (0, 530), (700, 90),
                                            52, (1, 1, 1, 0)),
                                       image("TextLine", "ui/White", (0, 470), (600, 8),
                                             (1, 1, 1, 0)),
                                       {"name": "Cards", "components": [rect()],
                                        "children": cards}]}]}


# The tutorial's panel texts are authored with the game's other texts.
with open(os.path.join(os.path.dirname(__file__), "..", "data", "Texts", "Tutorial.json")) as f:
    PANELS = [panel["Text"] for panel in json.load(f)["Panels"]]


def tutorial():
    return {"name": "InGameTutorial",
            "components": [{"class": "Canvas", "sortingOrder": 30},
                           {"class": "InGameTutorial",
                            # The finger points up at the picture of what to tap, clear of the
                            # card's numbers that the panels ask the player to read: the player,
                            # the monster above, the box it leaves, the first spell, the weapon
                            # page's button, the second monster, its potion.
                            "FingerPosition": [[-220, -335, 0], [-220, -35, 0], [-220, -35, 0],
                                               [-240, -100, 0], [0, -300, 0], [-220, 265, 0],
                                               [-220, 265, 0], [220, 265, 0]]}],
            "children": [image("FingerObejct", "ui/Finger", (0, 0), (90, 90), active=False,
                               raycast=False),
                         # Below the board, over the weapon and skill row: the turn count at
                         # the top, which the panels speak of, stays in sight.
                         {"name": "PanelObject", "components": [rect()],
                          "children": [image(str(i), "ui/Panel", (0, -548), (700, 170),
                                             active=False, raycast=False,
                                             children=[text("Text", t, (0, 0), (650, 150), 27)])
                                       for i, t in enumerate(PANELS)]},
                         {"name": "StartObject", "components": [rect()],
                          "children": [text("0", "Your first descent", (0, 300), (800, 100), 56,
                                            active=False)]}]}


def first_sight_hints():
    # A line or two between the turn count and the board, over the fate cards too.
    return {"name": "FirstSightHints",
            "components": [{"class": "Canvas", "sortingOrder": 42},
                           {"class": "FirstSightHints", "ShowSeconds": 4}],
            "children": [image("Strip", "ui/Panel", (0, 470), (710, 64), raycast=False,
                               children=[text("Text", "", (0, 0), (690, 58), 24,
                                              PARCHMENT)])]}


def mission():
    return {"name": "MissionObejct",
            "components": [{"class": "Canvas", "sortingOrder": 60}, rect((0, 0), (1080, 1920)),
                           {"class": "Animator", "states": {"Start": "Screens/MissionStart"}},
                           {"class": "MissionObejct"}],
            # The stage's name above its boss's picture (which the screen puts 150 px above the
            # middle), what to do below it; both found among the screen's own children.
            "children": [text("TextStageName", "", (0, 420), (680, 100), 60,
                              (0.96, 0.8, 0.46, 1), outline=True),
                         text("TextStageDesc", "", (0, -120), (680, 70), 36, outline=True)]}


# The world is measured in units of 100 logical pixels: the camera shows 12.8 units from the
# bottom of the 720 x 1280 screen to its top, so a swipe of 2 units is a good finger's length and
# the cards, 2 units wide, sit 2.2 units apart. The board and the effects are drawn in card
# pixels under roots scaled by 0.01.
PIXEL = 0.01
CAMERA_SIZE = 6.4        # 1280 / 2 / 100
CAMERA_SIZE_TALL = 7.2   # the same 7.2 units across on a screen twice as tall as wide
BOARD_Y = -0.1           # board centre, world units: room above for the turn texts, below for
                         # the weapon and skills
CARD_SPACE = (220, 300)  # cell spacing, card pixels (the generator's xSpace, ySpace)
PARCHMENT = (0.96, 0.8, 0.46, 1)
INK = (0.2, 0.12, 0.1, 1)


def board():
    # The generator places cell (x, y) at spacing * (x - 1.5, y - 1.5) from its target: the
    # target sits half a cell up and right of the board's centre, so the middle cell is there.
    return {"name": "Board", "position": [0, BOARD_Y, 0], "scale": [PIXEL, PIXEL, 1],
            "children": [{"name": "CardGenerationTarget",
                          "position": [CARD_SPACE[0] / 2, CARD_SPACE[1] / 2, 0]}]}


def hud():
    turn = {"name": "TextAnimator",
            "components": [rect((-40, 530), (260, 84)),
                           {"class": "Animator",
                            "states": {"TextAnimation2": "Text/TurnCountNormal",
                                       "TextAnimation3": "Text/TurnCountWarning"}},
                           {"class": "TextAnimator"}],
            # The count ends and the limit begins at the middle of the group.
            "children": [text("textCurrentTurnCount", "1", (-76, 0), (150, 84), 64,
                              pivot=(1, 0.5), outline=True),
                         text("textMaxTurnCount", "/20", (80, -10), (150, 60), 36,
                              pivot=(0, 0.5), outline=True)]}
    dim = (0.8, 0.78, 0.9, 0.55)
    return {"name": "CanvasHUD",
            "components": [{"class": "Canvas", "sortingOrder": 5}],
            "children": [
                image("ImageTurnCountDanger", "ui/TurnWarning", (0, 0), (720, 1280),
                      (1, 0, 0, 0), raycast=False),
                text("TextStageInfo", "", (0, 598), (700, 48), 30, PARCHMENT, outline=True),
                turn,
                text("TextBalanceLabel", "depth", (262, 566), (160, 30), 22, dim),
                text("TextBalanceTurn", "", (262, 528), (160, 60), 40, outline=True),
                # The run's gold, where the coins of the board fly to.
                image("UIGold", "ui/Panel", (-262, 528), (170, 60), raycast=False,
                      extra=[{"class": "UIGold", "IsShowTempValue": True}],
                      children=[image("Icon", "ui/Coin", (-52, 0), (44, 44), raycast=False),
                                text("TextGold", "0", (34, 0), (110, 50), 32, pivot=(0, 0.5),
                                     outline=True)]),
                text("TextFPS", "", (-280, 624), (160, 30), 22, dim, pivot=(0, 0.5)),
                text("TextMovable", "", (-280, 594), (160, 30), 22, dim, pivot=(0, 0.5)),
                image("ImageEquipedWeaponFrame", "ui/Panel", (-282, -566), (120, 120),
                      raycast=False,
                      children=[image("ImageEquipedWeapon", "weapons/0_picture", (0, 0),
                                      (88, 88), raycast=False)]),
                skill_buttons(),
            ]}


def skill_buttons():
    # Up to three equipped skills; the row hides the slots no skill fills.
    def slot(i, x):
        return image(f"SkillSlot{i}", "ui/Panel", (x, 0), (120, 120), raycast=False,
                     extra=[{"class": "SkillIngameUI"}],
                     children=[image("ButtonSkillIcon", "", (0, 8), (88, 88),
                                     extra=[{"class": "Button"}]),
                               text("TextCooltimeCount", "", (0, -44), (116, 30), 22,
                                    outline=True)])
    return {"name": "ButtonEquipedSkill",
            "components": [rect((20, -566), (420, 120)), {"class": "SkillButtonRow"}],
            "children": [slot(i, x) for i, x in enumerate((-140, 0, 140))]}


def card_desc():
    close = [{"class": "Button"},
             {"class": "ButtonMessage", "Target": "CanvasCardDesc", "Method": "DisableCanvas"}]
    return {"name": "CanvasCardDesc", "active": False,
            "components": [{"class": "Canvas", "sortingOrder": 45},
                           {"class": "CanvasPopup"}],
            "children": [
                image("ImageShade", "", (0, 0), (1080, 1920), (0, 0, 0, 0.7), extra=close),
                {"name": "CanvasCardDescPanel", "components": [rect((0, 40), (600, 780))],
                 "children": [
                     image("ImagePaper", "ui/PanelLight", (0, 0), (600, 780),
                           extra=close),
                     image("ImageCard", "ui/CardFace", (0, 170), (270, 378)),
                     text("TextCardName", "", (0, -70), (540, 70), 44, INK),
                     text("TextCardDesc", "", (0, -200), (520, 180), 28, INK),
                     text("TextClose", "tap to close", (0, -340), (400, 40), 22,
                          (0.35, 0.25, 0.2, 1))]}]}


def game_manager_prefab():
    danger = []
    for i in range(10):
        side = -1 if i % 2 == 0 else 1
        danger.append({"name": str(i), "position": [side * 3.2, 0, -2],
                       "components": [{"class": "RectTransform", "sizeDelta": [0.8, 12.8]},
                                      {"class": "Image", "sprite": "ui/Danger_%d" % i,
                                       "color": [1, 1, 1, 0], "raycastTarget": False}]})
    return {"name": "GameManager",
            "components": [{"class": "GameManager", "PlayAnimation": True,
                            "ShowAnimationCompleted": False, "ArrowArriveTime": 0.4,
                            "PrefabArrow": "Prefabs/Effects/Arrow",
                            # A hit jolts the view by a few pixels, not by a third of a card.
                            "shakeAmount": 0.12}],
            "children": [
                {"name": "Main Camera", "position": [0, 0, -10],
                 "components": [{"class": "Camera", "orthographicSize": CAMERA_SIZE},
                                {"class": "CameraSizeResizer", "BigSize": CAMERA_SIZE_TALL,
                                 "SmallSize": CAMERA_SIZE}]},
                hud(),
                {"name": "ImagesDanger", "children": danger},
                # The cell a boss jumps to next: over the card in that cell.
                {"name": "ImageBackgroundRed", "active": False, "position": [0, 0, -1],
                 "components": [{"class": "RectTransform", "sizeDelta": [2.1, 2.9]},
                                {"class": "Image", "sprite": "ui/RedCellMarker",
                                 "raycastTarget": False}]},
                card_desc()]}


def in_game():
    objects = managers() + [
        fader(), scene_controller(),
        board(),
        {"prefab": "Prefabs/InGame/GameManager"},
        {"name": "CanvasWeaponStrip", "components": [{"class": "Canvas"}, rect()]},
        end_panel("CanvasGameClear", "Stage clear"),
        # Giving up on the revive page opens the game over page: it must come out on top.
        end_panel("CanvasGameOver", "Game over", order=52),
        end_panel("CanvasRevive", "Revive?", revive=True),
        {"prefab": "Prefabs/Effects/TextDamagePopupController"},
        {"prefab": "Prefabs/Effects/CollectEffect"},
        {"prefab": "Prefabs/UI/ChooseMagic"},
        {"prefab": "Prefabs/UI/WeaponPopups"},
        fate_chooser(), tutorial(), first_sight_hints(), mission()]
    return {"scene": "InGame", "objects": objects}


def splash():
    return {"scene": "Splash",
            "objects": [{"name": "SplashScript", "components": [{"class": "SplashScript"}]}] +
            managers() + [
                # The service library and the ad manager; the privacy window opens before the
                # first frame when the player's region must be asked.
                {"name": "ServiceStart", "components": [{"class": "ServiceStart"},
                                                        {"class": "TestCaller"}]},
                {"name": "Main Camera", "components": [{"class": "Camera"}]},
                fader(), scene_controller(),
                {"name": "CanvasTitle", "components": [{"class": "Canvas"}],
                 "children": [image("ImageFrame", "", (0, 0), (560, 560), (0.16, 0.13, 0.22, 1)),
                              text("TextTitle", "GLOOMVAULT", (0, 120), (680, 120), 72,
                                   (0.96, 0.8, 0.46, 1)),
                              text("TextSubtitle", "a card crawl on a 3 x 3 board", (0, 20),
                                   (680, 120), 30, (0.8, 0.78, 0.9, 1))]}]}


REWARDS = os.path.join(os.path.dirname(__file__), "..", "data", "Texts", "Rewards.json")
PRESENTATIONS = os.path.join(os.path.dirname(__file__), "..", "data", "Prefabs", "Achievements")


def reward_presentation(reward):
    # A parchment page with the cluster's title on a ribbon, the unlocked items' pictures, one
    # line per unlock and a stamp that lands with a thud; the button ends the presentation.
    # Laid out on the 720 x 1280 screen of the menus.
    ink = (0.2, 0.12, 0.1, 1)
    pictures = reward["Pictures"]
    step = 140
    left = -step * (len(pictures) - 1) / 2
    page = [image("ImageBanner", "ui/Banner", (0, 360), (560, 120),
                  children=[text("TextTitle", reward["Title"], (0, 6), (520, 80), 26,
                                 (1, 0.95, 0.85, 1))]),
            text("TextHeading", "First clear reward", (0, 250), (500, 50), 26, ink)]
    page += [image("ImagePicture%d" % i, sprite, (left + step * i, 130), (120, 120))
             for i, sprite in enumerate(pictures)]
    page += [text("TextLine%d" % i, line, (0, -10 - 80 * i), (520, 76), 26, ink)
             for i, line in enumerate(reward["Lines"])]
    page += [image("ImageStamp", "ui/Stamp", (215, 255), (110, 110),
                   extra=[{"class": "Animator", "default": "Stamp",
                           "states": {"Stamp": {"clip": "Reward/Stamp"}}},
                          {"class": "CanvasGameEnd", "IsPlaySoundStamp": True}]),
             button("ButtonContinue", [text("TextButton", "Continue", (0, 0), (280, 80), 32)],
                    (0, -350), (300, 90), (1, 1, 1, 1))]
    page[-1]["components"][1]["sprite"] = "ui/ButtonGreen"
    page[-1]["components"].append({"class": "ButtonMessage", "Target": "MainSceneAchievementShow",
                                   "Method": "AchievementDisplayed"})
    return {"name": "Reward%d" % reward["StageIndex"],
            "components": [{"class": "Canvas", "sortingOrder": 10},
                           {"class": "RectTransform", "anchoredPosition": [0, 0],
                            "sizeDelta": [0, 0], "anchorMin": [0, 0], "anchorMax": [1, 1]},
                           {"class": "Image", "sprite": "", "color": [0.07, 0.05, 0.1, 1]}],
            "children": [image("ImagePage", "ui/PanelLight", (0, 0), (640, 900),
                               extra=[{"class": "Animator", "default": "Open",
                                       "states": {"Open": {"clip": "Popups/Open"}}}],
                               children=page)]}


def achievement():
    # Entry i - 1 presents the reward of stage i; stages without a presentation stay empty. The
    # presentations are written from the reward texts, so the two never disagree.
    with open(REWARDS) as f:
        rewards = json.load(f)["Rewards"]
    os.makedirs(PRESENTATIONS, exist_ok=True)
    prefabs = [""] * 21
    for reward in rewards:
        name = "Reward%d" % reward["StageIndex"]
        with open(os.path.join(PRESENTATIONS, name + ".json"), "w") as f:
            json.dump(reward_presentation(reward), f, indent=1, ensure_ascii=False)
            f.write("\n")
        prefabs[reward["StageIndex"] - 1] = "Prefabs/Achievements/" + name
    return {"scene": "Achievement",
            "objects": [fader(), scene_controller(),
                        {"name": "MainSceneAchievementShow",
                         "components": [{"class": "MainSceneAchievementShow", "IsOrigin": True,
                                         "AchievementPrefab": prefabs}]}]}


def write(path, document):
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


for name, scene in (("Splash", splash()), ("InGame", in_game()), ("Achievement", achievement())):
    write(os.path.join(OUT, name + ".json"), scene)
write(os.path.join(OUT, "..", "InGame", "GameManager.json"), game_manager_prefab())
