from lib import Img, save

BOB = [0, 1, 0]


def eyes(im, x, y, t, col="R", gap=6, size=2, glint="W"):
    # two eyes; frame 2 blinks
    for ex in (x, x + gap):
        if t == 2:
            im.rect(ex, y + size - 1, ex + size - 1, y + size - 1, "k")
        else:
            im.rect(ex, y, ex + size - 1, y + size - 1, col)
            im.px(ex, y, glint)


def fangs(im, x, y, n=2, gap=4):
    for i in range(n):
        im.px(x + i * gap, y, "W")
        im.px(x + i * gap, y + 1, "w")


def finish(im, shadow=True, rx=None):
    im.outline("k")
    if shadow:
        im.shadow(rx=rx)
    return im


def slime(t, body="P", dark="p", light="m"):
    im = Img(32, 32)
    b = BOB[t]
    sq = 1 if t == 1 else 0
    im.ellipse(16, 19 + b, 11 + sq, 9 - sq, body, dark, light)
    im.rect(5 - sq, 20 + b, 27 + sq, 27, body)
    im.rect(5 - sq, 25, 27 + sq, 27, dark)
    # drips
    im.rect(8, 27, 9, 28, dark)
    im.rect(21, 27, 22, 29, dark)
    eyes(im, 11, 16 + b, t, "Y", gap=8, size=3)
    im.rect(12, 23 + b, 20, 23 + b, "k")
    fangs(im, 13, 24 + b, 2, 6)
    return finish(im)


def bomb_monster(t):
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 19 + b, 10, 10, "D", "d", "s")
    im.rect(14, 7 + b, 18, 9 + b, "s")
    im.line(16, 6 + b, 19, 3, "B")
    spark = ["Y", "o", "y"][t]
    im.rect(19, 1, 21, 3, spark)
    im.px(22, 1, "y"); im.px(18, 0, "o")
    eyes(im, 11, 17 + b, t, "o", gap=8, size=3)
    im.rect(12, 24 + b, 20, 25 + b, "k")
    im.px(14, 24 + b, "W"); im.px(18, 24 + b, "W")
    # angry brows
    im.line(10, 15 + b, 14, 16 + b, "k"); im.line(22, 15 + b, 18, 16 + b, "k")
    return finish(im)


def mimic(t):
    im = Img(32, 32)
    open_ = [3, 5, 4][t]
    # lid
    im.rect(5, 7, 26, 13 - 0, "B")
    im.rect(5, 7, 26, 8, "b")
    im.rect(5, 13, 26, 13, "y")
    lid = im.shift(0, -open_ + 3)
    im = Img(32, 32)
    # mouth inside
    im.rect(6, 13, 25, 17, "r")
    im.rect(9, 15, 22, 17, "R")  # tongue
    # box body
    im.rect(5, 17, 26, 28, "B")
    im.rect(5, 17, 26, 18, "y")
    im.rect(5, 26, 26, 28, "b")
    im.rect(14, 19, 17, 23, "y"); im.px(15, 21, "k"); im.px(16, 21, "k")
    im.paste(lid)
    # teeth top and bottom
    for x in range(7, 25, 3):
        im.px(x, 14 - open_ + 3, "W"); im.px(x + 1, 16, "W")
    eyes(im, 10, 9 - open_ + 3, t, "Y", gap=10, size=2)
    return finish(im)


def brute(t):
    # horned brute that grows stronger: horns and a raised arm
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 17 + b, 9, 8, "c", "n", "C")
    im.rect(8, 20 + b, 24, 29, "c")
    im.rect(8, 26, 24, 29, "n")
    # horns
    im.poly([(8, 13 + b), (3, 3 + b), (11, 10 + b)], "w")
    im.poly([(24, 13 + b), (29, 3 + b), (21, 10 + b)], "w")
    im.px(4, 4 + b, "S"); im.px(28, 4 + b, "S")
    eyes(im, 11, 15 + b, t, "Y", gap=8, size=2)
    im.line(10, 13 + b, 13, 14 + b, "k"); im.line(22, 13 + b, 19, 14 + b, "k")
    im.rect(12, 21 + b, 20, 22 + b, "k")
    im.px(12, 20 + b, "W"); im.px(20, 20 + b, "W")
    # arm with fist up
    im.rect(2, 17, 5, 27, "c"); im.rect(1, 13 - b, 6, 17 - b, "n")
    return finish(im)


def big_brother(t):
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 16 + b, 13, 12, "G", "g", "l")
    im.rect(3, 16 + b, 29, 29, "G")
    im.rect(3, 26, 29, 29, "g")
    # bandana
    im.rect(4, 9 + b, 28, 11 + b, "R")
    im.rect(26, 11 + b, 29, 14 + b, "R")
    eyes(im, 9, 14 + b, t, "W", gap=11, size=3, glint="Y")
    im.px(10, 15 + b, "k"); im.px(21, 15 + b, "k")
    im.rect(11, 21 + b, 21, 23 + b, "k")
    fangs(im, 12, 21 + b, 3, 4)
    return finish(im)


def small_brother(t):
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 22 + b, 7, 6, "G", "g", "l")
    im.rect(9, 23 + b, 23, 28, "G")
    im.rect(9, 27, 23, 28, "g")
    im.rect(10, 17 + b, 22, 18 + b, "R")
    im.rect(22, 18 + b, 24, 20 + b, "R")
    eyes(im, 12, 20 + b, t, "W", gap=6, size=2, glint="Y")
    im.px(12, 21 + b, "k"); im.px(18, 21 + b, "k")
    im.rect(14, 25 + b, 18, 25 + b, "k")
    return finish(im, rx=8)


def goblin_dynamite(t):
    im = Img(32, 32)
    b = BOB[t]
    # ears
    im.poly([(8, 12 + b), (1, 8 + b), (8, 16 + b)], "G")
    im.poly([(24, 12 + b), (31, 8 + b), (24, 16 + b)], "G")
    im.ellipse(16, 14 + b, 8, 7, "G", "g", "l")
    im.rect(10, 20 + b, 22, 29, "b")
    im.rect(10, 20 + b, 22, 21 + b, "B")
    eyes(im, 12, 12 + b, t, "y", gap=6, size=2)
    im.rect(13, 17 + b, 19, 17 + b, "k"); im.px(14, 18 + b, "W")
    # dynamite sticks held
    for i in range(3):
        im.rect(18 + i * 3, 19, 19 + i * 3, 27, "R")
        im.rect(18 + i * 3, 22, 19 + i * 3, 22, "w")
    im.line(22, 18, 25, 14, "w")
    im.px(25, 13, ["Y", "o", "y"][t]); im.px(26, 12, "o")
    return finish(im)


def healer_ghost(t):
    im = Img(32, 32)
    b = [0, -1, 0][t]
    im.ellipse(16, 14 + b, 10, 10, "C", "c", "W")
    im.rect(6, 14 + b, 26, 24 + b, "C")
    im.rect(6, 21 + b, 26, 24 + b, "c")
    # wavy tail
    for i, x in enumerate(range(6, 27, 4)):
        im.rect(x, 25 + b, x + 1, 26 + b + (i + t) % 2, "c")
    # green cross on forehead: shape says healing
    im.rect(14, 6 + b, 17, 13 + b, "G")
    im.rect(12, 8 + b, 19, 11 + b, "G")
    im.rect(15, 7 + b, 16, 12 + b, "l")
    eyes(im, 10, 15 + b, t, "n", gap=10, size=2, glint="C")
    im.rect(14, 20 + b, 17, 21 + b, "n")
    return finish(im)


def flask_monster(t):
    im = Img(32, 32)
    b = BOB[t]
    im.rect(13, 3, 18, 9, "S")  # neck
    im.rect(12, 2, 19, 3, "B")  # cork
    im.ellipse(16, 20 + b, 10, 9, "l", "G", "W")
    im.rect(6, 14 + b, 26, 15 + b, "S")
    # bubbles
    for (x, y) in [(10, 19), (21, 22), (14, 25)]:
        im.px(x, y + b - t, "W")
    im.rect(17, 0, 18, 1, ["l", "G", "l"][t])
    eyes(im, 11, 18 + b, t, "p", gap=8, size=3, glint="W")
    im.rect(13, 24 + b, 19, 24 + b, "g")
    # skull mark: poison, not just colour
    im.rect(14, 10, 17, 12, "w"); im.px(14, 11, "k"); im.px(17, 11, "k")
    return finish(im)


def clock_monster(t):
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 17 + b, 11, 11, "B", "b", "y")
    im.ellipse(16, 17 + b, 8, 8, "w", "S", "W")
    for (x, y) in [(16, 10), (16, 24), (9, 17), (23, 17)]:
        im.px(x - 0.5, y + b, "k")
    hand = [(16, 11), (21, 14), (21, 20)][t]
    im.line(15.5, 17 + b, hand[0] - 0.5, hand[1] + b, "R")
    im.line(15.5, 17 + b, 12, 17 + b, "k")
    # bell legs and bells
    im.ellipse(7, 6 + b, 4, 3, "y", "b")
    im.ellipse(25, 6 + b, 4, 3, "y", "b")
    im.rect(10, 28, 11, 30, "b"); im.rect(21, 28, 22, 30, "b")
    # angry eyes on the face
    if t != 2:
        im.rect(11, 14 + b, 12, 15 + b, "r"); im.rect(19, 14 + b, 20, 15 + b, "r")
    else:
        im.rect(11, 15 + b, 12, 15 + b, "k"); im.rect(19, 15 + b, 20, 15 + b, "k")
    return finish(im)


def dragon_egg(t):
    im = Img(32, 32)
    wob = [0, 1, -1][t]
    im.ellipse(16 + wob * 0.5, 17, 9, 12, "w", "S", "W")
    for (x, y, r) in [(12, 12, 2), (20, 18, 3), (13, 23, 2), (19, 9, 1.5)]:
        im.ellipse(x + wob * 0.5, y, r, r, "o", "R")
    # crack
    im.line(10, 15, 13, 17, "k"); im.line(13, 17, 15, 14, "k"); im.line(15, 14, 18, 17, "k")
    im.rect(9, 27, 23, 28, "D")  # nest
    im.line(6, 28, 26, 28, "b"); im.line(7, 29, 25, 29, "B")
    return finish(im)


def dragon_whelp(t, big=False):
    im = Img(32, 32)
    b = BOB[t]
    wing = [0, 2, 1][t]
    # wings
    im.poly([(10, 15 + b), (1, 4 + wing), (3, 16), (7, 20 + b)], "r")
    im.poly([(22, 15 + b), (31, 4 + wing), (29, 16), (25, 20 + b)], "r")
    im.line(2, 5 + wing, 8, 16 + b, "R"); im.line(30, 5 + wing, 24, 16 + b, "R")
    im.ellipse(16, 22 + b, 8, 7, "R", "r", "o")  # body
    im.ellipse(16, 12 + b, 7, 6, "R", "r", "o")  # head
    im.rect(12, 15 + b, 20, 18 + b, "R")  # snout
    im.rect(13, 21 + b, 19, 27 + b, "y")  # belly
    for y in (22, 24, 26):
        im.rect(13, y + b, 19, y + b, "o")
    im.poly([(11, 8 + b), (9, 2 + b), (13, 7 + b)], "w")
    im.poly([(21, 8 + b), (23, 2 + b), (19, 7 + b)], "w")
    eyes(im, 12, 10 + b, t, "Y", gap=6, size=2, glint="W")
    im.px(14, 16 + b, "k"); im.px(18, 16 + b, "k")
    return finish(im)


def draw_all():
    kinds = {
        "MonsterCard": slime,
        "MonsterBomb": bomb_monster,
        "MonsterBox": mimic,
        "MonsterBuff": brute,
        "MonsterCardBigBrother": big_brother,
        "MonsterCardSmallBrother": small_brother,
        "MonsterDynamaite": goblin_dynamite,
        "MonsterHeal": healer_ghost,
        "MonsterPoisonPotion": flask_monster,
        "MonsterCountDwon": clock_monster,
        "MonsterDragonEgg": dragon_egg,
        "MonsterDragon": dragon_whelp,
    }
    for name, fn in kinds.items():
        frames = [fn(t) for t in range(3)]
        save("cards/" + name, frames[0])
        for t, f in enumerate(frames):
            save("cards/%s_%d" % (name, t), f)
