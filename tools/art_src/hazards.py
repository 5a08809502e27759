from lib import Img, save


def bomb(t):
    im = Img(32, 32)
    im.ellipse(15, 19, 11, 11, "D", "d", "S")
    im.rect(12, 6, 18, 9, "s"); im.rect(12, 6, 18, 6, "S")
    im.line(15, 5, 19, 2, "B"); im.line(19, 2, 23, 3, "B")
    sp = [(24, 2), (25, 3), (24, 1)][t]
    im.rect(sp[0], sp[1], sp[0] + 1, sp[1] + 1, "Y")
    for dx, dy in [(-1, -1), (2, -1), (2, 2), (-1, 2)][t:t + 2]:
        im.px(sp[0] + dx, sp[1] + dy, "o")
    im.outline("k")
    im.ellipse(10, 14, 2, 2, "W")
    return im.shadow()


def stick(im, x0, y0, x1, y1, horizontal):
    im.rect(x0, y0, x1, y1, "R")
    if horizontal:
        im.rect(x0, y0, x1, y0, "m"); im.rect(x0, y1, x1, y1, "r")
        im.rect((x0 + x1) // 2 - 1, y0, (x0 + x1) // 2, y1, "w")
    else:
        im.rect(x0, y0, x0, y1, "m"); im.rect(x1, y0, x1, y1, "r")
        im.rect(x0, (y0 + y1) // 2 - 1, x1, (y0 + y1) // 2, "w")


def dynamite(t, horizontal):
    im = Img(32, 32)
    if horizontal:
        for i in range(3):
            stick(im, 5, 11 + i * 4, 26, 13 + i * 4, True)
        im.rect(12, 10, 13, 24, "b"); im.rect(18, 10, 19, 24, "b")
        im.line(15, 10, 18, 5, "w")
        sp = (18, 4)
        # arrows both ways along the row: the blast runs left and right
        im.poly([(0, 17.5), (3, 14.5), (3, 20.5)], "y"); im.poly([(31, 17.5), (28, 14.5), (28, 20.5)], "y")
    else:
        for i in range(3):
            stick(im, 9 + i * 5, 6, 12 + i * 5, 26, False)
        im.rect(8, 12, 24, 13, "b"); im.rect(8, 20, 24, 21, "b")
        im.line(16, 5, 19, 2, "w")
        sp = (20, 1)
        im.poly([(16.5, 31), (13.5, 28), (19.5, 28)], "y"); im.poly([(7.5, 1), (4.5, 4), (10.5, 4)], "y")
    im.rect(sp[0], sp[1], sp[0] + 1, sp[1] + 1, ["Y", "o", "y"][t])
    im.outline("k")
    return im


def dynamite_row(t):
    im = Img(32, 32)
    # a barrel of powder with a long fuse: blasts the whole row
    im.ellipse(16, 17, 10, 11, "B", "b", "y")
    im.rect(6, 10, 26, 11, "D"); im.rect(6, 23, 26, 24, "D")
    im.rect(13, 14, 18, 19, "w"); im.px(14, 16, "k"); im.px(17, 16, "k")
    im.rect(14, 18, 17, 18, "k")
    im.line(16, 6, 20, 2, "w")
    im.rect(20, 1, 21, 2, ["Y", "o", "y"][t])
    im.poly([(0, 17), (4, 13), (4, 21)], "y"); im.poly([(31, 17), (27, 13), (27, 21)], "y")
    im.outline("k")
    return im.shadow()


def thorn_trap():
    im = Img(32, 32)
    im.rect(4, 4, 27, 27, "D"); im.rect(5, 5, 26, 26, "s")
    im.frame(4, 4, 27, 27, "S")
    for (x, y) in [(10, 10), (21, 10), (10, 21), (21, 21), (15.5, 15.5)]:
        im.poly([(x - 2.5, y + 2.5), (x + 2.5, y + 2.5), (x, y - 3)], "S")
        im.px(x, y - 2, "W")
    im.rect(14, 4, 17, 5, "S"); im.rect(14, 26, 17, 27, "S")
    im.outline("k")
    return im


def fire_trap():
    im = Img(32, 32)
    im.rect(4, 4, 27, 27, "d"); im.frame(4, 4, 27, 27, "r")
    for y in range(8, 25, 4):
        im.rect(7, y, 24, y + 1, "k")
        im.rect(8, y, 23, y, "o")
    im.ellipse(16, 16, 4, 4, "o", "R", "Y")
    im.outline("k")
    return im


def thorn_sign():
    # points outward (up); the template turns it to each side
    im = Img(16, 8)
    for x in (1, 6, 11):
        im.poly([(x, 7.5), (x + 4, 7.5), (x + 2, 0.5)], "w")
        im.px(x + 2, 1, "W")
    im.rect(0, 7, 15, 7, "S")
    im.outline("k")
    return im


def fire_sign():
    im = Img(16, 8)
    im.poly([(2, 8), (14, 8), (12, 3), (10, 5), (8, 0), (6, 5), (4, 3)], "o")
    im.poly([(5, 8), (11, 8), (10, 5), (8, 3), (6, 5)], "Y")
    im.outline("k")
    return im


def draw_all():
    for t in range(3):
        save("cards/BombCard_%d" % t, bomb(t))
        save("cards/DynamiteCardVertical_%d" % t, dynamite(t, False))
        save("cards/DynamiteCardHorizontal_%d" % t, dynamite(t, True))
        save("cards/DynamiteCard1_%d" % t, dynamite_row(t))
    save("cards/BombCard", bomb(0))
    save("cards/DynamiteCard", dynamite(0, False))
    save("cards/DynamiteCardVertical", dynamite(0, False))
    save("cards/DynamiteCardHorizontal", dynamite(0, True))
    save("cards/DynamiteCard1", dynamite_row(0))
    save("cards/ThornTrapCard", thorn_trap())
    save("cards/FireTrapCard", fire_trap())
    save("ui/TrapSignThorn", thorn_sign())
    save("ui/TrapSignFire", fire_sign())
