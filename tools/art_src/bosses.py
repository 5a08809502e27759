from lib import Img, save
from monsters import eyes, fangs, finish, BOB


def crown(im, y, col="y"):
    im.rect(10, y + 3, 22, y + 5, col)
    for x in (10, 14, 18, 22):
        im.rect(x - 1 + (1 if x == 10 else 0), y, x, y + 2, col)
    im.px(16, y + 4, "R"); im.px(12, y + 4, "c"); im.px(20, y + 4, "c")


def boss_knight(t):
    # the plain boss: a crowned skeleton king in armour and a red cape, greatsword raised
    im = Img(32, 32)
    b = BOB[t]
    cape = [0, 1, 0][t]
    im.poly([(8, 16), (24, 16), (28 + cape, 31), (4 - cape, 31)], "r")
    im.poly([(16, 16), (24, 16), (28 + cape, 31), (16, 31)], "k")
    im.poly([(16, 16), (24, 16), (28 + cape, 31), (20, 31)], "r")
    # breastplate and spiked pauldrons
    im.poly([(10, 18), (22, 18), (21, 29), (11, 29)], "S")
    im.poly([(16, 18), (22, 18), (21, 29), (16, 29)], "s")
    im.rect(15, 20, 16, 27, "D")
    im.rect(12, 22, 20, 22, "D")
    im.poly([(6, 21), (8, 15), (12, 18), (11, 22)], "S"); im.poly([(26, 21), (24, 15), (20, 18), (21, 22)], "s")
    im.px(7, 15, "W"); im.px(25, 15, "W")
    # skull
    im.ellipse(16, 11 + b, 6.5, 6, "w", "S", "W")
    im.rect(12, 14 + b, 20, 17 + b, "w"); im.rect(12, 16 + b, 20, 17 + b, "S")
    im.rect(12, 10 + b, 14, 12 + b, "k"); im.rect(18, 10 + b, 20, 12 + b, "k")
    if t != 2:
        im.px(13, 11 + b, "R"); im.px(19, 11 + b, "R")
    im.px(16, 14 + b, "k")
    for x in (13, 15, 17, 19):
        im.px(x, 16 + b, "k")
    crown(im, 1 + b)
    # greatsword held upright at the side
    im.rect(28, 3, 29, 22, "S"); im.rect(28, 3, 28, 22, "W"); im.px(28.5, 2, "S")
    im.rect(25, 22, 31, 23, "y"); im.rect(28, 24, 29, 28, "b"); im.rect(28, 29, 29, 30, "y")
    im.rect(25, 24, 27, 26, "w")  # bony hand on the grip
    return finish(im)


def boss_dragon(t):
    im = Img(32, 32)
    b = BOB[t]
    jaw = [0, 1, 3][t]
    flap = [0, 1, 2][t]
    # wings behind the head
    for side in (1, -1):
        def X(x):
            return x if side == 1 else 31 - x
        im.poly([(X(9), 17), (X(0), 3 + flap), (X(2), 12), (X(1), 19), (X(6), 24)], "r")
        im.line(X(8), 16, X(0), 3 + flap, "R")
        im.line(X(3), 8 + flap, X(3), 18, "R")
    # neck with belly plates
    im.rect(11, 20, 21, 31, "R"); im.rect(18, 20, 21, 31, "r")
    im.rect(14, 22, 18, 31, "y")
    for y in (24, 27, 30):
        im.rect(14, y, 18, y, "o")
    # horns sweeping back
    im.poly([(10, 8 + b), (4, 0 + b), (7, 0 + b), (13, 6 + b)], "w")
    im.poly([(22, 8 + b), (28, 0 + b), (25, 0 + b), (19, 6 + b)], "w")
    # skull and snout
    im.ellipse(16, 10 + b, 8, 6, "R", "r", "o")
    im.poly([(9.5, 11 + b), (22.5, 11 + b), (21, 20 + b), (11, 20 + b)], "R")
    im.poly([(16, 11 + b), (22.5, 11 + b), (21, 20 + b), (16, 20 + b)], "r")
    # cheek spikes
    im.poly([(9, 12 + b), (5, 15 + b), (10, 16 + b)], "w")
    im.poly([(23, 12 + b), (27, 15 + b), (22, 16 + b)], "w")
    # jaw, opening; fire glows inside when wide open
    im.rect(12, 20 + b, 20, 20 + b + jaw, "k")
    im.poly([(12, 20 + b + jaw), (20.5, 20 + b + jaw), (19.5, 23.5 + b + jaw), (12.5, 23.5 + b + jaw)], "r")
    for x in (12, 14, 17, 19):
        im.px(x, 20 + b, "W")
    if jaw >= 3:
        im.rect(13, 21 + b, 19, 22 + b, "o"); im.rect(14, 21 + b, 18, 21 + b, "Y")
    # slanted eyes with slit pupils, heavy brows
    im.rect(10, 10 + b, 12, 11 + b, "Y"); im.rect(20, 10 + b, 22, 11 + b, "Y")
    im.px(11, 10 + b, "k"); im.px(11, 11 + b, "k"); im.px(21, 10 + b, "k"); im.px(21, 11 + b, "k")
    im.line(9, 8 + b, 13, 9 + b, "k"); im.line(23, 8 + b, 19, 9 + b, "k")
    im.px(13, 17 + b, "k"); im.px(19, 17 + b, "k")
    for (x, y) in [(14, 6), (17, 5), (16, 8)]:
        im.px(x, y + b, "o")
    return finish(im)


def boss_healer(t):
    im = Img(32, 32)
    b = BOB[t]
    # robe
    im.poly([(16, 9), (4, 31), (28, 31)], "w")
    im.poly([(16, 12), (9, 31), (23, 31)], "S")
    im.rect(15, 14, 16, 31, "y")
    # hood with shadowed face
    im.ellipse(16, 10 + b, 7, 7, "w", "S", "W")
    im.ellipse(16, 11 + b, 4, 4, "d")
    eyes(im, 14, 10 + b, t, "l", gap=3, size=1, glint="l")
    # staff with a cross head: the shape says healing
    im.rect(26, 8, 27, 31, "B")
    im.rect(25, 2, 28, 9, "G"); im.rect(23, 4, 30, 7, "G"); im.rect(26, 3, 27, 8, "l")
    glow = [(22, 1), (31, 2), (23, 9)][t]
    im.px(glow[0], glow[1], "l")
    return finish(im)


def boss_ranger(t):
    im = Img(32, 32)
    b = BOB[t]
    im.poly([(16, 8), (6, 31), (26, 31)], "g")
    im.poly([(16, 12), (11, 31), (21, 31)], "G")
    im.poly([(16, 1 + b), (8, 14 + b), (24, 14 + b)], "g")  # pointed hood
    im.ellipse(16, 12 + b, 5, 4, "d")
    eyes(im, 13, 11 + b, t, "Y", gap=5, size=2, glint="Y")
    # bow: curved stave and string, arrow nocked
    for y in range(4, 29):
        off = int(round(((y - 16) / 12.0) ** 2 * 4))
        im.px(4 + off, y, "B")
    im.line(8, 4, 8, 28, "w")
    pull = [0, 2, 1][t]
    im.line(8 - 0, 16, 25 - pull, 16, "B")
    im.poly([(2 - pull, 16), (5 - pull, 14), (5 - pull, 18)], "S")
    im.rect(24 - pull, 15, 26 - pull, 17, "R")
    return finish(im)


def boss_bomber(t):
    # goggled bomber in an iron helmet, sitting among bombs and holding one up, fuse lit
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 25, 11, 7, "b", "k", "B")
    im.ellipse(15, 13 + b, 7, 7, "f")
    im.ellipse(15, 9 + b, 7.5, 5, "s", "D", "S")  # helmet
    im.rect(7, 10 + b, 23, 10 + b, "D")
    im.rect(13, 3 + b, 17, 4 + b, "R")
    im.ellipse(12, 13 + b, 2.6, 2.6, "C", "c", "W"); im.ellipse(18, 13 + b, 2.6, 2.6, "C", "c", "W")
    im.rect(14, 13 + b, 16, 13 + b, "D")
    if t == 2:
        im.rect(10, 13 + b, 14, 13 + b, "k"); im.rect(16, 13 + b, 20, 13 + b, "k")
    im.rect(12, 17 + b, 18, 18 + b, "k"); im.px(13, 17 + b, "W"); im.px(17, 17 + b, "W")
    # arm raising a bomb
    im.rect(23, 14 + b, 25, 21, "b"); im.rect(23, 14 + b, 23, 21, "k")
    im.ellipse(26.5, 10 + b, 5, 5, "k")
    im.ellipse(26.5, 10 + b, 4, 4, "D", "d", "s")
    im.px(25, 8 + b, "S")
    im.line(28, 6 + b, 29, 3 + b, "B")
    spark = ["Y", "o", "Y"][t]
    im.rect(29, 1 + b, 30, 2 + b, spark); im.px(31, 1 + b, "o"); im.px(28, 0 + b, "y")
    for (x, y) in [(5, 27), (16, 29), (27, 27)]:
        im.ellipse(x, y, 4, 3.5, "D", "d", "s")
        im.px(x + 1, y - 4, "B")
    return finish(im)


def boss_necro(t):
    im = Img(32, 32)
    b = BOB[t]
    im.poly([(16, 7), (3, 31), (29, 31)], "p")
    im.poly([(16, 12), (10, 31), (22, 31)], "P")
    im.poly([(16, 0 + b), (7, 13 + b), (25, 13 + b)], "p")
    im.ellipse(16, 11 + b, 5, 4, "k")
    eyes(im, 13, 10 + b, t, "m", gap=5, size=2, glint="W")
    # hands around an orb that turns things into monsters
    r = [4, 5, 4.5][t]
    im.ellipse(16, 22, r, r, "P", "p", "m")
    im.px(15, 20, "W")
    im.rect(9, 21, 11, 24, "w"); im.rect(21, 21, 23, 24, "w")
    # little skull floating
    im.rect(26, 4 + b, 30, 8 + b, "w"); im.px(27, 6 + b, "k"); im.px(29, 6 + b, "k")
    im.rect(2, 6 - b, 6, 10 - b, "w"); im.px(3, 8 - b, "k"); im.px(5, 8 - b, "k")
    return finish(im)


def mini_beetle(t):
    im = Img(32, 32)
    b = BOB[t]
    for i, y in enumerate((19, 23, 27)):
        leg = (i + t) % 2
        im.line(6, y, 1, y + 2 + leg, "k"); im.line(26, y, 31, y + 2 + leg, "k")
    im.ellipse(16, 21 + b, 11, 9, "n", "k", "c")
    im.line(16, 13 + b, 16, 30, "k")
    im.ellipse(16, 11 + b, 6, 4, "D", "d", "s")
    # mandibles
    im.poly([(11, 8 + b), (8, 2 + b), (13, 7 + b)], "S")
    im.poly([(21, 8 + b), (24, 2 + b), (19, 7 + b)], "S")
    eyes(im, 12, 10 + b, t, "y", gap=6, size=2)
    im.px(10, 18 + b, "C"); im.px(21, 18 + b, "C")
    return finish(im)


def mini_cyclops(t):
    im = Img(32, 32)
    b = BOB[t]
    im.ellipse(16, 15 + b, 11, 11, "s", "D", "S")
    im.rect(6, 20 + b, 26, 30, "s"); im.rect(6, 27, 26, 30, "D")
    # one great eye
    if t == 2:
        im.rect(11, 13 + b, 21, 14 + b, "k")
    else:
        im.ellipse(16, 13 + b, 6, 5, "W", "w")
        im.ellipse(16, 13 + b, 3, 3, "R", "r")
        im.rect(15, 12 + b, 16, 14 + b, "k")
        im.px(14, 11 + b, "W")
    im.rect(10, 21 + b, 22, 23 + b, "k")
    fangs(im, 11, 21 + b, 3, 5)
    im.poly([(16, 1 + b), (13, 5 + b), (19, 5 + b)], "w")  # horn
    return finish(im)


def mini_tentacle(t):
    im = Img(32, 32)
    b = BOB[t]
    for i, x in enumerate((6, 11, 16, 21, 26)):
        sway = [(0, 1, -1), (1, -1, 0), (-1, 0, 1)][t][i % 3]
        for y in range(18, 31):
            im.rect(x - 1 + sway * ((y - 18) // 5), y, x + sway * ((y - 18) // 5), y, "m")
        im.px(x + sway * 2, 30, "p")
    im.ellipse(16, 13 + b, 12, 9, "P", "p", "m")
    eyes(im, 9, 11 + b, t, "Y", gap=5, size=2)
    eyes(im, 19, 11 + b, t, "Y", gap=4, size=2)
    im.rect(12, 17 + b, 20, 18 + b, "k")
    return finish(im)


def draw_all():
    kinds = {
        "BossCard": boss_knight,
        "BossDragon": boss_dragon,
        "BossHealer": boss_healer,
        "BossRanger": boss_ranger,
        "BossBombConverter": boss_bomber,
        "BossMonsterConverter": boss_necro,
    }
    for name, fn in kinds.items():
        frames = [fn(t) for t in range(3)]
        save("bosses/" + name, frames[0])
        for t, f in enumerate(frames):
            save("bosses/%s_%d" % (name, t), f)
    for look, fn in enumerate([mini_beetle, mini_cyclops, mini_tentacle]):
        frames = [fn(t) for t in range(3)]
        save("bosses/MiniBoss_%d" % look, frames[0])
        for t, f in enumerate(frames):
            save("bosses/MiniBoss_%d_%d" % (look, t), f)
