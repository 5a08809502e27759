import re
from collections import OrderedDict
from weapons import ELEMENTS
from robes import ROBES

D = {
    # cards
    "cards/PlayerCard": "the player: a bearded wizard in the first robe (robe pictures replace it)",
    "cards/MonsterCard": "plain monster: a violet slime with fangs",
    "cards/MonsterBomb": "bomb monster: a walking bomb with angry eyes and a lit fuse (leaves a bomb)",
    "cards/MonsterBox": "box monster: a mimic chest with teeth (leaves a good card)",
    "cards/MonsterBuff": "growing monster: a blue horned brute with a raised fist",
    "cards/MonsterCardBigBrother": "big brother: a huge green slime in a red bandana",
    "cards/MonsterCardSmallBrother": "small brother: the same slime, small, left behind by the big one",
    "cards/MonsterDynamaite": "dynamite goblin holding a bundle of sticks (leaves dynamite)",
    "cards/MonsterHeal": "healing monster: a pale ghost with a green cross on its brow",
    "cards/MonsterPoisonPotion": "poison-potion monster: a living flask with a skull mark",
    "cards/MonsterCountDwon": "countdown monster: an angry alarm clock whose hand moves",
    "cards/MonsterDragonEgg": "dragon egg: spotted egg in a nest, cracked, wobbling",
    "cards/MonsterDragon": "dragon whelp with spread wings (hatched from the egg)",
    "cards/WeaponCard": "weapon card backdrop: an open spell book with sparks rising; the offered staff or circle is drawn over it",
    "cards/WeaponCardold": "start-weapon card backdrop: the same book, still",
    "cards/HeartCard": "heart with a plus: more maximum health",
    "cards/DamageCard": "a sword with a red plus: more attack",
    "cards/GoldCard": "a heap of gold coins with a glint",
    "cards/JewelCard": "a large rose jewel with a sparkle",
    "cards/GoldStoneCard": "gold stone, three blows left (same as GoldStoneCardHealth3)",
    "cards/GoldStoneCardHealth3": "gold stone with a pickaxe, uncracked: three blows left",
    "cards/GoldStoneCardHealth2": "gold stone, one crack, more gold showing: two blows left",
    "cards/GoldStoneCardHealth1": "gold stone, badly cracked: last blow",
    "cards/InstantHealingPortionCard": "round red potion with a white cross: heals at once",
    "cards/GradualHealingPortionCard": "tall red potion with a cross and three ticks: heals over turns",
    "cards/InstantPosionPortionCard": "round green potion with a skull label",
    "cards/GradualPosionPortionCard": "tall green potion with a skull and three ticks: poisons over turns",
    "cards/DivineShieldPortionCard": "gold-rimmed shield with a white cross and a flickering halo",
    "cards/DetoxCard": "a green poison skull inside a white \"no\" ring: clears poison",
    "cards/EnchantCard": "a blue enchant stone with a rune",
    "cards/BombCard": "round black bomb with a burning fuse",
    "cards/DynamiteCard": "dynamite, vertical (same as DynamiteCardVertical)",
    "cards/DynamiteCardVertical": "three upright sticks, arrows up and down: blasts its column",
    "cards/DynamiteCardHorizontal": "three lying sticks, arrows left and right: blasts its row",
    "cards/DynamiteCard1": "powder keg with a skull and arrows left and right: blasts its row",
    "cards/ThornTrapCard": "thorn trap body: iron plate with spikes (side signs ui/TrapSignThorn on top)",
    "cards/FireTrapCard": "fire trap body: glowing grate (side signs ui/TrapSignFire on top)",
    "cards/TimerCard": "hourglass with a green plus: more turns",
    "cards/GoodBoxCard": "wooden chest with gold trim and a star on the lock",
    "cards/BadBoxCard": "grey iron chest with a skull lock and a red bar",
    "cards/MagicBoxCard": "violet chest with gold trim and sparkles; the lid breathes",
    "cards/MagicBoxCardOpen": "magic box opening: the lid rises and light pours out",
    "cards/EmptyCard": "a worn, cracked flagstone: nothing here",
    "cards/SuffleCard": "two arrows chasing round a circle, turning",
    # bosses
    "bosses/BossCard": "plain boss: a crowned skeleton king in armour and a red cape, greatsword at its side",
    "bosses/BossDragon": "dragon boss: a horned red dragon head before spread wings, jaws opening on fire",
    "bosses/BossHealer": "healer boss: white-robed priest with a cross-headed staff",
    "bosses/BossRanger": "ranger boss: green hooded archer drawing a bow",
    "bosses/BossBombConverter": "bomb-converting boss: goggled bomber in an iron helmet among bombs, holding one up with its fuse lit",
    "bosses/BossMonsterConverter": "monster-converting boss: violet necromancer with an orb and floating skulls",
    "bosses/MiniBoss_0": "mini boss look 0: a blue armoured beetle with mandibles",
    "bosses/MiniBoss_1": "mini boss look 1: a one-eyed grey cyclops",
    "bosses/MiniBoss_2": "mini boss look 2: a violet many-eyed tentacle beast",
    # status
    "status/AttackUp": "attack up: red arrow pointing up",
    "status/AttackDown": "attack down: blue arrow pointing down",
    "status/Heal": "healing: green cross",
    "status/Poison": "poison: green drop with a skull face",
    "status/Fire": "burning: orange flame",
    "status/Shield": "divine shield: gold-rimmed shield",
    "status/Frost": "frozen: ice snowflake",
    # skills
    "skills/Heal": "skill icon: heart with a plus",
    "skills/DivineShield": "skill icon: shield with a cross",
    "skills/Shuffle": "skill icon: two opposed arrows",
    "skills/Blast": "skill icon: a burst",
    "skills/Detox": "skill icon: a leaf",
    "skills/Freeze": "skill icon: a snowflake",
    # ui
    "ui/CardFace": "card base face (40x56): stone slab, a band on top for attack, one below for title and health",
    "ui/CardFaceGray": "the grey face of a dying or emptied card",
    "ui/CardFaceRed": "the red damage-flash face",
    "ui/CardBack": "card back, shown while a card spins onto its face",
    "ui/BossFrame": "boss frame (40x64, laid over the face 4 px above and below): gold with horns, crown and skull",
    "ui/RedCellMarker": "the cell the boss jumps to: red tint, corner brackets and a cross-hair, red with pale cores so it reads in grey too",
    "ui/Arrow": "the ranger's arrow, pointing right",
    "ui/DirectionArrow": "double chevron pointing up (turn it for the other directions)",
    "ui/Danger": "danger edges, lit in pairs as health falls: even numbers the left edge, odd the right; each pair reaches further in with red veins and cracks (16x256: one art pixel is five screen pixels on a full-height edge)",
    "ui/TurnWarning": "turn warning: red screen border with hourglasses in the corners",
    "ui/Coin": "gold coin (Gold)",
    "ui/Jewel": "rose jewel (Cash)",
    "ui/EnchantStone": "blue enchant stone (Enchant)",
    "ui/Lock": "gold padlock: locked stage, weapon or robe",
    "ui/Stamp": "red round stamp with a tick: cluster cleared",
    "ui/ShieldOverlay": "divine shield over a card: a pale blue bubble",
    "ui/FrostOverlay": "frost over a card: ice creeping from the corners and icicles",
    "ui/PoisonDisplay": "backdrop of the poison amount on a card: a dark violet drop",
    "ui/PoisonTick": "one poison tick pip (four show the queued turns)",
    "ui/TrapSignThorn": "armed thorn side: three spikes pointing outward (drawn for the top side)",
    "ui/TrapSignFire": "armed fire side: a flame pointing outward (drawn for the top side)",
    "ui/IconHealth": "heart: health",
    "ui/IconAttack": "sword: attack",
    "ui/IconSpellDamage": "a staff shooting a star: spell damage",
    "ui/IconDeathResist": "a skull behind a shield: death resistance",
    "ui/Finger": "the tutorial's pointing finger (24x24), pointing up",
    "ui/FateCard": "back of a fate card: an eye on violet",
    "ui/FateFront": "face of a fate card, empty for its result picture",
    "ui/ResultGood": "good fate: a four-leaf clover in a gold ring",
    "ui/ResultBad": "bad fate: a cracked skull",
    "ui/GameOver": "a tombstone: the stage is lost",
    "ui/GameClear": "a gold trophy with a star: the stage is won",
    "ui/LevelUp": "a gold star with an up arrow: level-up magic choice",
    "ui/BookNormal": "red book with a gold clasp: tab of the normal stage book",
    "ui/BookInfinite": "violet book with a figure eight: tab of the endless stage book",
    "ui/ShopGoldSmall": "shop: a few coins",
    "ui/ShopGoldLarge": "shop: a heap of coins on a tray",
    "ui/ShopEnchantSmall": "shop: one enchant stone",
    "ui/ShopEnchantMedium": "shop: three enchant stones",
    "ui/ShopEnchantLarge": "shop: a crate of enchant stones",
    "ui/ShopJewelVideo": "shop: a jewel beside a play sign (free jewels for a video)",
    "ui/ToggleOn": "switch, on: green with a tick, knob to the right",
    "ui/ToggleOff": "switch, off: grey with a cross, knob to the left",
    "ui/SliderTrack": "slider groove (volume, text size)",
    "ui/SliderKnob": "slider knob",
    "ui/IconTurn": "hourglass: turns",
    "ui/IconRecords": "a page of entries: the Records screen",
    "ui/Logo": "vault door with a skull keystone: splash and title",
    "ui/NewBadge": "red dot with an exclamation mark: something new",
    "ui/BookPage": "a page of the stage book",
    "ui/Panel": "dark popup panel with a stone rim",
    "ui/PanelLight": "parchment panel with a wooden rim",
    "ui/Banner": "red title ribbon",
    "ui/PriceTag": "parchment price tag",
    "ui/Dark": "1x1 dimming cover (dark, 70 % opaque)",
    "ui/Black": "1x1 black: fades",
    "ui/White": "1x1 white: tinted plain shapes",
    "ui/Button": "plain wooden button (64x20)",
    "ui/ButtonPressed": "the wooden button pressed in",
    "ui/ButtonDisabled": "grey stone button: not available",
    "ui/ButtonGreen": "green button: go, confirm",
    "ui/ButtonRed": "red button: cancel, give up",
    "ui/ButtonSmall": "small wooden button (32x16)",
    "ui/Tab": "tab in the back (grey)",
    "ui/TabActive": "tab in front (wood)",
    "ui/ButtonBack": "square button with a left arrow: back",
    "ui/ButtonClose": "red square button with a cross: close",
    "ui/ButtonHome": "square button with a house: main menu",
    "ui/ButtonPrev": "square button with a left triangle: previous page",
    "ui/ButtonNext": "square button with a right triangle: next page",
    "ui/ButtonPlay": "green square button with a play triangle: start",
    "ui/ButtonSettings": "grey square button with a gear: settings",
    "ui/ButtonVideo": "violet square button with a film camera: watch a video for a reward",
    "ui/ButtonShop": "square button with a tied coin pouch: shop",
    "ui/ButtonSpeed": "grey square button with a double triangle: animation speed",
    # effects
    "effects/Explosion": "bomb blast: flash, fire ball, smoke ring",
    "effects/Smoke": "puff of smoke, growing and darkening",
    "effects/Fireball": "the dragon's fireball, flying right",
    "effects/Burning": "flames on a burning card",
    "effects/Slash": "the white arc of a monster's stab",
    "effects/Spark": "yellow cross spark",
    "effects/Shimmer": "small white twinkle (jewel and gold stone shimmer)",
    "effects/Debris": "box splinters",
    "effects/TrapSpike": "thorns shooting out of a trap side",
    "effects/Heal": "green plus particle",
    "effects/Bubble": "poison bubble",
    "effects/Snow": "ice crystal particle",
    "effects/Leaf": "leaf particle",
    "effects/Drop": "water drop",
    "effects/Ember": "ember",
    "effects/Wisp": "dark wisp",
    "effects/Star": "light star",
}

EL_WORDS = {
    "Default": ("plain grey", "a dot"), "fire": ("fire", "a flame"), "ice": ("ice", "a snowflake"),
    "water": ("water", "a drop"), "wind": ("wind", "a swirl"), "light": ("light", "a star"),
    "dark": ("dark", "a crescent moon"), "electric": ("lightning", "a bolt"), "Nature": ("nature", "a leaf"),
    "Poision": ("poison", "a skull"), "Alchemy": ("alchemy", "a coin ring"),
}
for n, el in enumerate(ELEMENTS + ["Alchemy"]):
    key = str(n) if el != "Alchemy" else "Alchemy"
    word, sign = EL_WORDS[el]
    D["weapons/%s_picture" % key] = "%s staff: a claw holding an orb with %s" % (word, sign)
    D["weapons/%s_circle" % key] = "%s magic circle with %s, its runes turning" % (word, sign)
    D["weapons/%s_book" % key] = "%s spell book with %s on the cover (book strip)" % (word, sign)
    D["weapons/%s_projectile" % key] = "%s projectile, flying right" % word
    D["weapons/%s_icon" % key] = "%s effect icon: %s on a round badge (blacksmith and book strip)" % (word, sign)
    D["effects/Hit%s" % el] = "%s hit: a burst with %s, spreading" % (word, sign)
for n, robe in enumerate(ROBES):
    D["robes/%d" % n] = "the player in the %s (%s hat%s)" % (
        robe[0], robe[4], ", %s emblem" % robe[5] if robe[5] else "")


HEAD = """# Pixel art

Every picture of the game is a JSON document here: `{"palette": "art/palettes/main", "pixels":
[rows]}`. Each character of a row names a colour of the palette; `.` is transparent. Rows are of
equal width. A template names a picture by its path below this folder without the extension:
`cards/MonsterCard` is `cards/MonsterCard.json`. The front end turns each picture into a texture
at first use and scales it with nearest-neighbour sampling, so keep shapes bold: a 32x32 card
picture is drawn about six screen pixels per art pixel.

Frames: pictures that animate come as `Name_0`, `Name_1`, `Name_2` (frame 0 is also available as
`Name`, the still picture). Colours never carry meaning alone: every status, trap side, danger and
currency has its own silhouette.

The grids are drawn by `tools/art_src/make.py` from the shape code beside it (one file per group)
and this file is written by it too; change a picture there and rerun it. A picture drawn by hand
instead must be taken out of the script, which otherwise redraws it. `tools/art_sheet` (built with
the game) draws every picture into one contact sheet, and with `--board FILE` a mock-up of the
in-game board at the game's size (`--menu FILE` for the main menu, `--gray` for both in grey), to
look at the art as a player will:

    SDL_VIDEODRIVER=dummy ./build/debug/tools/art_sheet --out sheet.png --board board.png

The palette (`palettes/main`) has dark dungeon stones, bone and warm gold and ember accents:

| key | colour | use |
|---|---|---|
"""

USE = {
    "k": "outline", "d": "deep shadow", "D": "stone dark", "s": "stone", "S": "stone light",
    "w": "bone", "W": "highlight", "r": "blood", "R": "red", "o": "ember", "y": "gold",
    "Y": "pale gold", "b": "wood dark", "B": "wood", "g": "moss", "G": "green", "l": "venom",
    "n": "deep blue", "c": "blue", "C": "ice", "p": "violet dark", "P": "violet", "m": "rose",
    "f": "skin", "x": "soft shadow under figures", "q": "red tint (boss marker, danger)",
    "v": "ice tint (shield, frost)", "z": "dimming cover",
}

FOLDERS = OrderedDict([
    ("cards", "Cards: the character picture of each card kind (32x32), by card type name"),
    ("bosses", "Bosses (32x32) by kind; `MiniBoss_0`..`_2` are the mini boss's three looks, each with frames"),
    ("weapons", "Weapons by catalogue position (0 is the plain starting staff); `_picture` and `_circle` 32x32, `_book` and `_projectile` 16x16. Positions 1-9 carry the elements fire, ice, water, wind, light, dark, electric, Nature, Poision; the alchemy set (`Alchemy_...`) is ready for a catalogue that gives alchemy a place"),
    ("robes", "Robes by catalogue position: the player card while the robe is worn (32x32)"),
    ("status", "Status icons on the card faces (16x16)"),
    ("skills", "Skill icons (16x16)"),
    ("ui", "Card faces, frames, markers, currencies, buttons and panels"),
    ("effects", "Particles and hits"),
])


def write(path, names, palette):
    groups = OrderedDict()
    names = sorted(names)
    counts = {}
    for n in names:
        m = re.match(r"(.*)_(\d+)$", n)
        if m:
            counts[m.group(1)] = counts.get(m.group(1), 0) + 1
    for n in names:
        m = re.match(r"(.*)_(\d+)$", n)
        base = m.group(1) if m and counts.get(m.group(1), 0) >= 2 and counts.get(n, 0) < 2 else n
        groups.setdefault(base, []).append(n)
    out = [HEAD]
    for k, v in palette.items():
        out.append("| `%s` | %s | %s |\n" % (k, v, USE.get(k, "")))
    out.append("\nThe pictures, by folder:\n")
    for folder, title in FOLDERS.items():
        out.append("\n## %s/\n\n%s.\n\n" % (folder, title))
        for base, members in groups.items():
            if not base.startswith(folder + "/"):
                continue
            desc = D.get(base)
            if desc is None and re.match(r".*_\d+$", base):
                desc = D.get(re.sub(r"_\d+$", "", base))
            if desc is None:
                desc = D.get(re.sub(r"_\d+$", "", members[0]))
            if desc is None:
                raise SystemExit("no description for " + base)
            frames = [m for m in members if m != base]
            framelist = ", ".join("`%s`" % f for f in frames)
            if base in members:
                line = "- `%s`" % base + (" (frames %s)" % framelist if frames else "")
            else:
                line = "- " + framelist
            out.append(line + " — " + desc + "\n")
    with open(path, "w") as f:
        f.write("".join(out))
