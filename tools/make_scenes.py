#!/usr/bin/env python3
"""Writes the scene layouts data/Prefabs/Scenes/{Splash,InGame,Achievement}.json and the reward
presentations data/Prefabs/Achievements/Reward<stage>.json.

The layouts are plain data read by the scene builder; this script only spares writing the nine
fate cards and the three end panels by hand. Run it after changing a layout here."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Prefabs", "Scenes")


def rect(pos=(0, 0), size=(100, 100)):
    return {"class": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, value="", pos=(0, 0), size=(400, 60), font=32, color=(1, 1, 1, 1), active=True):
    o = {"name": name, "components": [rect(pos, size),
                                      {"class": "Text", "text": value, "fontSize": font,
                                       "color": list(color)}]}
    if not active:
        o["active"] = False
    return o


def image(name, sprite="", pos=(0, 0), size=(100, 100), color=(1, 1, 1, 1), active=True,
          extra=None, children=None):
    o = {"name": name, "components": [rect(pos, size),
                                      {"class": "Image", "sprite": sprite, "color": list(color)}]}
    o["components"] += extra or []
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, label_children, pos, size=(360, 110), color=(0.35, 0.25, 0.45, 1)):
    return image(name, "ui/Button", pos, size, color, extra=[{"class": "Button"}],
                 children=label_children)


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
            {"name": "AttributionInit", "components": [{"class": "AttributionInit"}]},
            {"prefab": "Prefabs/Effects/ParticleManager"}]


def fader():
    return {"name": "CanvasFader",
            "components": [{"class": "Canvas", "sortingOrder": 100}, rect((0, 0), (1080, 1920)),
                           {"class": "Image", "sprite": "", "color": [0, 0, 0, 1],
                            "raycastTarget": False},
                           {"class": "CanvasFader", "fadeTime": 0.3}]}


def scene_controller():
    return {"name": "SceneController", "components": [{"class": "SceneController"}]}


def end_panel(name, title, revive=False):
    panel = [image("ImagePaper", "ui/Panel", (0, 0), (760, 1100), (0.93, 0.88, 0.76, 1)),
             text("TextTitle", title, (0, 420), (600, 90), 56, (0.2, 0.12, 0.1, 1))]
    if revive:
        panel += [text("CountdownText", "10", (0, 180), (300, 160), 120, (0.5, 0.1, 0.1, 1)),
                  text("TextReviveCost", "30 jewels: 10 more turns", (0, 20), (600, 60), 30,
                       (0.2, 0.12, 0.1, 1)),
                  button("ButtonNext", [text("TextButton", "Revive", (0, 0), (300, 80), 36)],
                         (0, -200)),
                  button("ButtonGiveUp", [text("TextGiveUp", "Give up", (0, 0), (300, 80), 30)],
                         (0, -360), (300, 90), (0.3, 0.3, 0.3, 1))]
    else:
        dark = (0.2, 0.12, 0.1, 1)
        panel += [text("TextTurnCount", "", (0, 260), (500, 60), 36, dark),
                  text("TextKill", "", (0, 190), (500, 60), 36, dark),
                  text("TextReward", "", (-120, 110), (240, 60), 36, dark),
                  text("TextReward3", "", (120, 110), (240, 60), 36, dark),
                  button("ButtonWatchRV",
                         [text("LabelGetFree", "Watch", (-60, 0), (200, 60), 28),
                          text("TextReward2", "", (60, 0), (120, 60), 28),
                          text("TextRVRewardEffect", "X1", (150, 40), (100, 50), 26,
                               (1, 0.85, 0.3, 1)),
                          image("video", "ui/ButtonVideo", (-150, 0), (60, 60)),
                          image("coin", "ui/Coin", (100, 0), (50, 50))],
                         (0, -80)),
                  button("ButtonNext",
                         [text("TextButton", "", (0, 0), (300, 80), 36),
                          image("ImageHome", "ui/ButtonHome", (0, 0), (80, 80), active=False)],
                         (0, -260))]
    return {"name": name,
            "components": [{"class": "Canvas", "sortingOrder": 50}, rect((0, 0), (1080, 1920)),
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
        y = 160 - (i // 3) * 320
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
                                       text("Text_", "Choose your fate", (0, 640), (700, 90),
                                            52, (1, 1, 1, 0)),
                                       image("TextLine", "ui/White", (0, 580), (600, 8),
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
                            "FingerPosition": [[-220, -300, 0], [-220, -300, 0], [-220, 0, 0],
                                               [-220, 0, 0], [0, -500, 0], [-220, 300, 0],
                                               [-220, 300, 0], [220, 300, 0]]}],
            "children": [image("FingerObejct", "ui/Finger", (0, 0), (90, 90), active=False),
                         {"name": "PanelObject", "components": [rect()],
                          "children": [image(str(i), "ui/Panel", (0, 720), (900, 160),
                                             (0, 0, 0, 0.7), active=False,
                                             children=[text("Text", t, (0, 0), (860, 140), 30)])
                                       for i, t in enumerate(PANELS)]},
                         {"name": "StartObject", "components": [rect()],
                          "children": [text("0", "Your first descent", (0, 300), (800, 100), 56,
                                            active=False)]}]}


def mission():
    return {"name": "MissionObejct",
            "components": [{"class": "Canvas", "sortingOrder": 60}, rect((0, 0), (1080, 1920)),
                           {"class": "Animator", "states": {"Start": "Screens/MissionStart"}},
                           {"class": "MissionObejct"}],
            "children": [{"name": "Panel", "components": [rect((0, 0), (1080, 1920))],
                          "children": [text("TextStageName", "", (0, 120), (800, 100), 64,
                                            (0.96, 0.8, 0.46, 1)),
                                       text("TextStageDesc", "", (0, -420), (800, 70), 36)]}]}


def in_game():
    objects = managers() + [
        fader(), scene_controller(),
        {"name": "CardGenerationTarget", "position": [0, -80, 0]},
        {"prefab": "Prefabs/InGame/GameManager"},
        image("ImageEquipedWeapon", "", (-380, -820), (120, 120)),
        {"name": "CanvasWeaponStrip", "components": [{"class": "Canvas"}, rect()]},
        end_panel("CanvasGameClear", "Stage clear"),
        end_panel("CanvasGameOver", "Game over"),
        end_panel("CanvasRevive", "Revive?", revive=True),
        {"prefab": "Prefabs/Effects/TextDamagePopupController"},
        {"prefab": "Prefabs/Effects/CollectEffect"},
        {"prefab": "Prefabs/UI/ChooseMagic"},
        {"prefab": "Prefabs/UI/WeaponPopups"},
        fate_chooser(), tutorial(), mission()]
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


for name, scene in (("Splash", splash()), ("InGame", in_game()), ("Achievement", achievement())):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
