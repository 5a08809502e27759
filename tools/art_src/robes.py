from lib import Img, save
from monsters import eyes, BOB

# Robe looks by catalogue position: colours and a sign of their own, so that robes differ in
# shape as well as colour (hat, collar, emblem).
ROBES = [
    # name, robe, dark, trim, hat kind, emblem
    ("Apprentice robe", "c", "n", "y", "point", None),
    ("Toxicproof Robe", "G", "g", "l", "hood", "mask"),
    ("Fireproof Robe", "R", "r", "o", "point", "flame"),
    ("Robe of alchemy", "y", "B", "Y", "wide", "coin"),
    ("Frost robe", "C", "c", "W", "fur", "flake"),
    ("Night robe", "P", "p", "m", "point", "moon"),
    ("Saint robe", "w", "S", "y", "halo", "cross"),
]


def wizard(robe, t):
    name, m, d, trim, hat, emblem = robe
    im = Img(32, 32)
    b = BOB[t]
    # staff in the right hand
    im.rect(25, 6 + b, 26, 30, "B")
    im.ellipse(25.5, 5 + b, 2.5, 2.5, ["P", "P", "m"][t], "p", "W")
    if t == 2:
        im.px(28, 2, "W"); im.px(23, 2, "m")
    # robe body
    im.poly([(16, 13 + b), (6, 30), (26, 30)], m)
    im.poly([(16, 16 + b), (20, 30), (26, 30)], d)
    im.rect(6, 29, 26, 30, trim)
    im.rect(15, 17 + b, 16, 29, trim)
    # sleeves and hands
    im.rect(8, 18 + b, 11, 22 + b, m); im.rect(8, 23 + b, 10, 24 + b, "f")
    im.rect(21, 18 + b, 24, 22 + b, m); im.rect(23, 20 + b, 25, 22 + b, "f")
    # face with beard
    im.ellipse(16, 13 + b, 5, 4.5, "f")
    im.poly([(11, 14 + b), (21, 14 + b), (16, 22 + b)], "w")
    eyes(im, 13, 11 + b, t, "k", gap=5, size=1, glint="k")
    if hat == "point":
        im.poly([(9, 10 + b), (23, 10 + b), (19, 1 + b), (16, 0 + b)], m)
        im.poly([(16, 0 + b), (19, 1 + b), (23, 10 + b), (18, 10 + b)], d)
        im.rect(8, 9 + b, 24, 10 + b, trim)
    elif hat == "hood":
        im.ellipse(16, 10 + b, 8, 7, m, d)
        im.ellipse(16, 12 + b, 5, 4.5, "f")
        im.poly([(11, 14 + b), (21, 14 + b), (16, 21 + b)], "w")
        eyes(im, 13, 11 + b, t, "k", gap=5, size=1, glint="k")
    elif hat == "wide":
        im.rect(6, 8 + b, 26, 9 + b, d)
        im.rect(10, 3 + b, 22, 8 + b, m); im.rect(10, 7 + b, 22, 7 + b, trim)
    elif hat == "fur":
        im.ellipse(16, 6 + b, 7, 4, "c", "n")
        im.rect(9, 8 + b, 23, 9 + b, "W")
        im.rect(8, 18 + b, 11, 19 + b, "W"); im.rect(21, 18 + b, 24, 19 + b, "W")
    elif hat == "halo":
        im.ellipse(16, 7 + b, 7, 4, m, d)
        for x in range(10, 23):
            im.px(x, 1 + b, "Y")
        im.px(9, 2 + b, "Y"); im.px(23, 2 + b, "Y")
    # emblem on the chest
    cx, cy = 16, 24
    if emblem == "mask":
        im.rect(12, 15 + b, 20, 17 + b, "S"); im.rect(14, 16 + b, 18, 16 + b, "D")
    elif emblem == "flame":
        im.poly([(13, 27), (19, 27), (18, 24), (16, 21), (14, 24)], "o"); im.rect(15, 25, 17, 26, "Y")
    elif emblem == "coin":
        im.ellipse(cx, cy + 1, 3, 3, "Y", "o"); im.rect(15, 23, 16, 26, "o")
    elif emblem == "flake":
        im.line(13, 22, 19, 28, "W"); im.line(19, 22, 13, 28, "W"); im.line(16, 21, 16, 29, "W")
    elif emblem == "moon":
        im.ellipse(cx, cy, 3, 3, "Y"); im.ellipse(cx + 1.5, cy - 1, 2.6, 2.6, m)
    elif emblem == "cross":
        im.rect(15, 21, 16, 28, "y"); im.rect(13, 23, 18, 24, "y")
    im.outline("k")
    im.shadow()
    return im


def draw_all():
    for n, robe in enumerate(ROBES):
        frames = [wizard(robe, t) for t in range(3)]
        save("robes/%d" % n, frames[0])
        for t, f in enumerate(frames):
            save("robes/%d_%d" % (n, t), f)
    frames = [wizard(ROBES[0], t) for t in range(3)]
    save("cards/PlayerCard", frames[0])
    for t, f in enumerate(frames):
        save("cards/PlayerCard_%d" % t, f)
