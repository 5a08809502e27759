from lib import Img, save


def fin(im, shadow=True):
    im.outline("k")
    if shadow:
        im.shadow()
    return im


def coin(im, cx, cy, r=5, t=0):
    im.ellipse(cx, cy + 0.7, r, r, "o")
    im.ellipse(cx, cy, r, r, "y")
    im.ellipse(cx, cy, r * 0.62, r * 0.62, "o")
    im.ellipse(cx, cy, r * 0.62 - 1, r * 0.62 - 1, "y")
    im.rect(cx - 1, cy - r * 0.4, cx - 0, cy + r * 0.3, "o")
    im.px(cx - r * 0.6, cy - r * 0.6, "Y")
    return im


def gold_card(t):
    im = Img(32, 32)
    # a heap of coins
    for (x, y) in [(9, 24), (16, 25), (23, 24), (12, 19), (20, 19), (16, 14)]:
        im.ellipse(x, y, 5, 3, "y", "o", "Y")
        im.rect(x - 5, y, x + 4, y + 2, "o")
        im.ellipse(x, y, 5, 3, "y", None, "Y")
        im.rect(x - 2, y - 1, x + 1, y - 1, "Y")
    spark = [(23, 9), (8, 14), (26, 17)][t]
    im.outline("k")
    im.px(spark[0], spark[1], "W"); im.px(spark[0] - 1, spark[1], "Y"); im.px(spark[0] + 1, spark[1], "Y")
    im.px(spark[0], spark[1] - 1, "Y"); im.px(spark[0], spark[1] + 1, "Y")
    return im.shadow()


def jewel(im, cx, cy, s=1.0, col="m", dark="r", light="W"):
    w, h = 9 * s, 10 * s
    im.poly([(cx - w, cy - h * 0.3), (cx - w * 0.5, cy - h), (cx + w * 0.5, cy - h),
             (cx + w, cy - h * 0.3), (cx, cy + h)], col)
    im.poly([(cx, cy - h * 0.3), (cx + w, cy - h * 0.3), (cx, cy + h)], dark)
    im.poly([(cx - w * 0.5, cy - h), (cx + w * 0.5, cy - h), (cx + w * 0.2, cy - h * 0.3), (cx - w * 0.2, cy - h * 0.3)], light)
    im.line(cx - w, cy - h * 0.3, cx + w, cy - h * 0.3, dark)
    return im


def jewel_card(t):
    im = Img(32, 32)
    jewel(im, 16, 15, 1.2, "m", "p", "W")
    im.outline("k")
    sp = [(25, 5), (6, 20), (26, 22)][t]
    for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]:
        im.px(sp[0] + dx, sp[1] + dy, "W" if (dx, dy) == (0, 0) else "Y")
    return im.shadow()


def heart(im, cx, cy, s=1.0, col="R", dark="r", light="m"):
    im.ellipse(cx - 4.5 * s, cy - 2 * s, 5 * s, 5 * s, col, None)
    im.ellipse(cx + 4.5 * s, cy - 2 * s, 5 * s, 5 * s, col, None)
    im.poly([(cx - 9.5 * s, cy - 1 * s), (cx + 9.5 * s, cy - 1 * s), (cx, cy + 9 * s)], col)
    im.poly([(cx + 9.5 * s, cy - 1 * s), (cx + 1, cy + 9 * s - 1), (cx + 4 * s, cy + 6 * s)], dark)
    im.rect(cx - 7 * s, cy - 4 * s, cx - 5 * s, cy - 3 * s, light)
    return im


def heart_card(t):
    im = Img(32, 32)
    s = [1.0, 1.08, 1.0][t]
    heart(im, 16, 14, s)
    # plus sign: more health
    im.rect(22, 20, 29, 22, "W"); im.rect(24, 18, 26, 24, "W")
    return fin(im)


def damage_card(t):
    im = Img(32, 32)
    # a crossed sword and staff with a plus
    im.line(6, 26, 24, 6, "S", 2)
    im.line(7, 25, 23, 7, "W")
    im.poly([(24, 4), (28, 4), (26, 8)], "S")
    im.line(4, 20, 12, 28, "y", 2)
    im.rect(3, 27, 6, 30, "b")
    im.rect(20, 20, 29, 22, "R"); im.rect(23, 17, 25, 25, "R")
    im.outline("k")
    if t == 1:
        im.px(9, 20, "W"); im.px(13, 16, "W")
    return im.shadow()


def gold_stone(stage):
    # stage 3, 2, 1: blows left
    im = Img(32, 32)
    im.ellipse(16, 18, 13, 11, "s", "D", "S")
    im.rect(3, 20, 29, 28, "s"); im.rect(3, 25, 29, 28, "D")
    veins = [(9, 14, 3), (20, 12, 2.5), (14, 22, 3), (23, 21, 2), (8, 23, 2)]
    for (x, y, r) in veins[: 2 + (4 - stage)]:
        im.ellipse(x, y, r, r * 0.8, "y", "o", "Y")
    if stage <= 2:
        im.line(16, 8, 13, 15, "k"); im.line(13, 15, 17, 19, "k")
    if stage <= 1:
        im.line(24, 10, 21, 16, "k"); im.line(6, 18, 10, 21, "k"); im.line(17, 19, 15, 27, "k")
    # pickaxe stuck in the top
    im.line(18, 2, 28, 8, "S", 2); im.line(23, 5, 26, 14, "B", 2)
    return fin(im)


def bottle(im, body, dark, light, shape="round"):
    im.rect(13, 4, 18, 9, "S"); im.rect(14, 5, 17, 8, "C")
    im.rect(12, 2, 19, 4, "B")
    if shape == "round":
        im.ellipse(16, 19, 10, 9, "C")
        im.ellipse(16, 20, 9, 7.5, body, dark, light)
        im.rect(8, 14, 23, 15, "C")
    else:  # tall
        im.rect(9, 10, 22, 28, "C")
        im.rect(10, 13, 21, 27, body)
        im.rect(17, 13, 21, 27, dark)
        im.rect(11, 14, 12, 20, light)
    return im


def heal_potion(t, gradual=False):
    im = Img(32, 32)
    bottle(im, "R", "r", "m", "tall" if gradual else "round")
    im.rect(13, 17, 18, 22, "W")  # cross label: healing by shape
    im.rect(11, 19, 20, 20, "W")
    im.rect(15, 16, 16, 23, "W")
    if gradual:
        # three little ticks: healing spread over turns
        for i in range(3):
            im.rect(24, 12 + i * 5, 27, 13 + i * 5, "l")
    im.px([12, 19, 15][t], [24, 22, 25][t], "W")
    return fin(im)


def poison_potion(t, gradual=False):
    im = Img(32, 32)
    bottle(im, "l", "G", "W", "tall" if gradual else "round")
    # skull label: poison by shape
    im.rect(13, 17, 18, 21, "w"); im.rect(14, 22, 17, 23, "w")
    im.px(14, 19, "k"); im.px(17, 19, "k"); im.px(15, 23, "k")
    if gradual:
        for i in range(3):
            im.rect(24, 12 + i * 5, 27, 13 + i * 5, "p")
    bub = [(11, 0), (20, 1), (15, 0)][t]
    im.rect(bub[0], bub[1], bub[0] + 1, bub[1] + 1, "l")
    return fin(im)


def divine_shield(t):
    im = Img(32, 32)
    im.poly([(5, 5), (27, 5), (27, 15), (16, 29), (5, 15)], "y")
    im.poly([(8, 8), (24, 8), (24, 15), (16, 25), (8, 15)], "C")
    im.poly([(16, 8), (24, 8), (24, 15), (16, 25)], "c")
    im.rect(15, 10, 16, 21, "W"); im.rect(11, 13, 20, 14, "W")
    im.outline("k")
    # halo flicker
    for i, x in enumerate(range(6, 27, 5)):
        if (i + t) % 2 == 0:
            im.px(x, 2, "Y")
    return im.shadow()


def detox(t):
    im = Img(32, 32)
    # a poison skull inside a "no" ring: the antidote clears poison
    im.ellipse(16, 15, 8, 7, "l", "G", "W")
    im.rect(11, 19, 21, 23, "l"); im.rect(11, 22, 21, 23, "G")
    im.rect(11, 13, 14, 16, "k"); im.rect(18, 13, 21, 16, "k")
    im.rect(15, 18, 16, 19, "k")
    for x in (13, 16, 19):
        im.px(x, 23, "k")
    for y in range(32):
        for x in range(32):
            r = ((x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2) ** 0.5
            if 12 <= r < 15:
                im.px(x, y, "W")
    im.line(7, 7, 25, 25, "W", 3)
    im.outline("k")
    sp = [(27, 4), (4, 26), (28, 27)][t]
    im.px(sp[0], sp[1], "W")
    return im.shadow()


def enchant_stone(im, cx, cy, s=1.0, glow=0):
    im.poly([(cx, cy - 10 * s), (cx + 7 * s, cy - 2 * s), (cx + 4 * s, cy + 8 * s),
             (cx - 4 * s, cy + 8 * s), (cx - 7 * s, cy - 2 * s)], "C")
    im.poly([(cx, cy - 10 * s), (cx + 7 * s, cy - 2 * s), (cx + 4 * s, cy + 8 * s), (cx, cy + 2 * s)], "c")
    im.poly([(cx - 4 * s, cy + 8 * s), (cx + 4 * s, cy + 8 * s), (cx, cy + 2 * s)], "n")
    im.line(cx - 3 * s, cy - 4 * s, cx - 1 * s, cy - 7 * s, "W")
    # rune
    im.px(cx, cy - 3 * s, "W"); im.px(cx, cy - 1 * s, "W"); im.px(cx - 1, cy - 2 * s, "W"); im.px(cx + 1, cy - 2 * s, "W")
    return im


def enchant_card(t):
    im = Img(32, 32)
    enchant_stone(im, 16, 16, 1.3)
    im.outline("k")
    for (x, y) in [[(4, 8), (27, 12)], [(6, 22), (25, 4)], [(3, 14), (28, 20)]][t]:
        im.px(x, y, "C"); im.px(x, y - 1, "W")
    return im.shadow()


def weapon_card(t, old=False):
    im = Img(32, 32)
    # a spell book opened on a lectern: the weapon on offer shows on top of it
    im.poly([(4, 16), (16, 20), (28, 16), (28, 27), (16, 30), (4, 27)], "b")
    im.poly([(5, 15), (15, 19), (15, 28), (5, 25)], "w")
    im.poly([(17, 19), (27, 15), (27, 25), (17, 28)], "W")
    for i in range(3):
        im.line(7, 19 + i * 2, 13, 21 + i * 2, "S")
        im.line(19, 21 + i * 2, 25, 19 + i * 2, "S")
    im.outline("k")
    # sparks rising from the pages; the offered staff is drawn above them
    if not old:
        for (x, y) in [[(10, 12), (21, 9)], [(12, 8), (20, 12)], [(9, 9), (23, 6)]][t]:
            im.px(x, y, "Y"); im.px(x, y - 1, "W")
    return im.shadow()


def box(t, kind):
    im = Img(32, 32)
    body, dark, trim = {"good": ("B", "b", "y"), "bad": ("D", "d", "R"), "magic": ("p", "k", "y")}[kind]
    lift = [0, 1, 0][t] if kind in ("magic", "bad") else 0
    im.rect(4, 13, 27, 28, body)
    im.rect(4, 24, 27, 28, dark)
    im.rect(3, 8 - lift, 28, 13 - lift, body)
    im.rect(3, 8 - lift, 28, 9 - lift, trim)
    im.rect(4, 13, 27, 13, trim)
    im.rect(6, 13, 7, 28, trim); im.rect(24, 13, 25, 28, trim)
    im.rect(13, 12 - lift, 18, 18, trim)
    if kind == "good":
        # star on the lock: something good inside
        im.poly([(15.5, 13), (17, 16), (14, 16)], "W")
        im.px(15, 17, "W"); im.px(16, 17, "W")
        im.rect(14, 20, 17, 21, "Y")
        glint = [(5, 14), (26, 20), (20, 9)][t]
        im.px(glint[0], glint[1], "W"); im.px(glint[0] + 1, glint[1], "Y"); im.px(glint[0], glint[1] + 1, "Y")
    elif kind == "bad":
        # skull on the lock and bars across: a risk
        im.rect(14, 13, 17, 16, "w"); im.px(14, 14, "k"); im.px(17, 14, "k")
        im.rect(15, 17, 16, 17, "w")
        im.line(4, 18, 27, 22, "R")
        im.rect(13, 20, 18, 22, "R")
        if t == 1:
            # something inside peeks out through the gap
            im.rect(9, 12, 26, 12, "k"); im.px(10, 12, "R"); im.px(12, 12, "R")
    else:
        im.rect(14, 14, 17, 17, "P"); im.px(15, 14, "W")
        for (x, y) in [[(2, 4), (29, 6)], [(6, 2), (26, 3)], [(1, 7), (30, 2)]][t]:
            im.px(x, y, "Y"); im.px(x, y + 1, "P")
        im.rect(9, 16, 10, 16, "P"); im.rect(21, 16, 22, 16, "P")
    return fin(im)


def magic_open(step):
    im = Img(32, 32)
    lift = [2, 6, 10][step]
    im.rect(4, 13, 27, 28, "p"); im.rect(4, 24, 27, 28, "k")
    im.rect(4, 13, 27, 13, "y")
    im.rect(6, 13, 7, 28, "y"); im.rect(24, 13, 25, 28, "y")
    # light pouring out
    for i in range(step + 1):
        im.poly([(8 + i * 2, 13), (4 - i * 3, 0), (28 + i * 3, 0), (24 - i * 2, 13)], "Y" if i == 0 else "y")
    im.rect(3, 8 - lift, 28, 12 - lift, "p"); im.rect(3, 8 - lift, 28, 9 - lift, "y")
    im.outline("k")
    return im


def empty_card(t):
    im = Img(32, 32)
    # a worn flagstone with moss in the cracks: nothing here, free to step on
    im.rect(3, 4, 28, 27, "D"); im.rect(4, 5, 27, 26, "s")
    im.rect(4, 5, 27, 5, "S"); im.rect(4, 5, 4, 26, "S")
    im.line(8, 9, 14, 15, "D"); im.line(14, 15, 12, 21, "D"); im.line(14, 15, 21, 14, "D")
    im.line(21, 14, 24, 19, "D")
    im.px(13, 21, "G"); im.px(22, 14, "G"); im.px(9, 10, "G"); im.px(24, 20, "g")
    im.rect(18, 21, 20, 22, "D")
    im.outline("k")
    return im


def shuffle_card(t):
    im = Img(32, 32)
    # two curved arrows chasing each other
    import math
    rot = t * 0.35
    for k in (0, math.pi):
        for i in range(26):
            a = rot + k + i * 0.11
            x = 16 + math.cos(a) * 10
            y = 16 + math.sin(a) * 10
            im.rect(x - 1, y - 1, x + 0, y + 0, "y" if k == 0 else "C")
        a = rot + k + 26 * 0.11
        hx, hy = 16 + math.cos(a) * 10, 16 + math.sin(a) * 10
        tx, ty = -math.sin(a), math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        col = "y" if k == 0 else "C"
        im.poly([(hx + tx * 5, hy + ty * 5), (hx + nx * 5, hy + ny * 5), (hx - nx * 5, hy - ny * 5)], col)
    im.outline("k")
    return im


def timer_card(t):
    im = Img(32, 32)
    # hourglass with a plus: more turns
    im.rect(7, 3, 24, 5, "B"); im.rect(7, 26, 24, 28, "B")
    im.rect(8, 6, 9, 25, "b"); im.rect(22, 6, 23, 25, "b")
    im.poly([(10, 6), (21, 6), (16.5, 15.5), (15.5, 15.5)], "C")
    im.poly([(10, 25), (21, 25), (16.5, 15.5), (15.5, 15.5)], "C")
    sand_top = [8, 10, 12][t]
    im.poly([(10 + (sand_top - 6) / 2, sand_top), (21 - (sand_top - 6) / 2, sand_top), (16.5, 15.5), (15.5, 15.5)], "y")
    im.poly([(11, 25), (20, 25), (15.5, 19 + t), ], "y")
    im.rect(15, 16, 16, 24, "y")
    im.outline("k")
    im.rect(24, 12, 31, 14, "G"); im.rect(26, 10, 28, 16, "G")
    im.outline("k")
    return im.shadow()


def draw_all():
    animated = {
        "GoldCard": gold_card,
        "JewelCard": jewel_card,
        "HeartCard": heart_card,
        "DamageCard": damage_card,
        "InstantHealingPortionCard": lambda t: heal_potion(t, False),
        "GradualHealingPortionCard": lambda t: heal_potion(t, True),
        "InstantPosionPortionCard": lambda t: poison_potion(t, False),
        "GradualPosionPortionCard": lambda t: poison_potion(t, True),
        "DivineShieldPortionCard": divine_shield,
        "DetoxCard": detox,
        "EnchantCard": enchant_card,
        "WeaponCard": lambda t: weapon_card(t, False),
        "GoodBoxCard": lambda t: box(t, "good"),
        "BadBoxCard": lambda t: box(t, "bad"),
        "MagicBoxCard": lambda t: box(t, "magic"),
        "SuffleCard": shuffle_card,
        "TimerCard": timer_card,
    }
    for name, fn in animated.items():
        frames = [fn(t) for t in range(3)]
        save("cards/" + name, frames[0])
        for t, f in enumerate(frames):
            save("cards/%s_%d" % (name, t), f)
    save("cards/WeaponCardold", weapon_card(0, True))
    save("cards/EmptyCard", empty_card(0))
    for stage in (3, 2, 1):
        save("cards/GoldStoneCardHealth%d" % stage, gold_stone(stage))
    save("cards/GoldStoneCard", gold_stone(3))
    for step in range(3):
        save("cards/MagicBoxCardOpen_%d" % step, magic_open(step))
