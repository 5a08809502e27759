import math
from lib import Img, save


def explosion(t):
    im = Img(32, 32)
    r = [6, 11, 14][t]
    body = ["Y", "o", "D"][t]
    edge = ["o", "R", "s"][t]
    for i in range(10):
        a = i * math.pi / 5 + t * 0.3
        rr = r * (1.0 if i % 2 == 0 else 0.7)
        im.ellipse(16 + math.cos(a) * rr * 0.5, 16 + math.sin(a) * rr * 0.5, rr * 0.55, rr * 0.55, edge)
    im.ellipse(16, 16, r * 0.7, r * 0.7, body)
    if t == 0:
        im.ellipse(16, 16, 3, 3, "W")
    if t == 1:
        im.ellipse(16, 16, 4, 4, "Y")
    if t == 2:
        for (x, y) in [(8, 8), (24, 10), (10, 24), (23, 23)]:
            im.rect(x, y, x + 1, y + 1, "o")
    return im.outline("k")


def smoke(t):
    im = Img(16, 16)
    r = [3, 5, 6][t]
    col = ["S", "s", "D"][t]
    im.ellipse(6, 9, r * 0.8, r * 0.8, col); im.ellipse(10, 7, r * 0.7, r * 0.7, col)
    im.ellipse(9, 10, r * 0.6, r * 0.6, col)
    return im


def spark():
    im = Img(8, 8)
    im.line(3.5, 0, 3.5, 7, "Y"); im.line(0, 3.5, 7, 3.5, "Y"); im.rect(3, 3, 4, 4, "W")
    return im


def shimmer():
    im = Img(8, 8)
    im.px(3, 1, "W"); im.px(3, 5, "W"); im.px(1, 3, "W"); im.px(5, 3, "W"); im.px(3, 3, "W")
    im.px(3, 0, "Y"); im.px(3, 6, "Y"); im.px(0, 3, "Y"); im.px(6, 3, "Y")
    return im


def fireball(t):
    im = Img(16, 16)
    im.poly([(0, 8 + (t - 1)), (8, 3), (9, 13)], "R")
    im.ellipse(10, 8, 5, 5, "o", "R", "Y"); im.ellipse(11, 7, 2.5, 2.5, "Y")
    return im.outline("k")


def burning(t):
    im = Img(16, 16)
    tops = [(4, 2), (8, 0), (12, 3)]
    pts = [(1, 15)]
    for i, (x, y) in enumerate(tops):
        pts.append((x - 2, y + 5 + (t + i) % 3))
        pts.append((x, y + (t + i) % 3))
    pts += [(15, 15)]
    im.poly(pts, "o")
    im.poly([(4, 15), (6, 9 + t), (8, 12), (10, 8 + (2 - t)), (12, 15)], "Y")
    return im.outline("k")


def debris():
    im = Img(8, 8)
    im.rect(1, 2, 3, 3, "B"); im.rect(5, 1, 6, 2, "y"); im.rect(3, 5, 5, 6, "b")
    return im.outline("k")


def small(kind):
    im = Img(8, 8)
    if kind == "Heal":
        im.rect(3, 1, 4, 6, "l"); im.rect(1, 3, 6, 4, "l")
    elif kind == "Bubble":
        im.ellipse(4, 4, 3, 3, "l"); im.ellipse(4, 4, 1.5, 1.5, "G"); im.px(3, 2, "W")
    elif kind == "Snow":
        im.line(3.5, 0, 3.5, 7, "C"); im.line(0, 3.5, 7, 3.5, "C"); im.px(1, 1, "W"); im.px(6, 6, "W"); im.px(1, 6, "W"); im.px(6, 1, "W")
    elif kind == "Leaf":
        im.poly([(0, 7), (1, 2), (7, 0), (6, 5)], "G"); im.line(0, 7, 4, 3, "g")
    elif kind == "Drop":
        im.ellipse(4, 5, 2.5, 2.5, "c"); im.poly([(2, 5), (6, 5), (4, 0)], "c"); im.px(3, 4, "C")
    elif kind == "Ember":
        im.rect(3, 3, 4, 4, "o"); im.px(3, 3, "Y")
    elif kind == "Wisp":
        im.ellipse(4, 4, 3, 3, "P"); im.ellipse(4, 4, 1.5, 1.5, "m")
    elif kind == "Star":
        im.poly([(4, 0), (5, 3), (8, 4), (5, 5), (4, 8), (3, 5), (0, 4), (3, 3)], "Y")
    return im.outline("k")


def slash(t):
    im = Img(16, 16)
    for i in range(3 + t * 3):
        a = -0.9 + i * 0.2
        im.px(8 + math.cos(a) * 6, 9 + math.sin(a) * 6, "W")
        im.px(8 + math.cos(a) * 5, 9 + math.sin(a) * 5, "w")
    return im


def trap_spike():
    im = Img(16, 16)
    for x in (1, 6, 11):
        im.poly([(x, 15), (x + 4, 15), (x + 2, 2 + (x % 3))], "S")
        im.px(x + 2, 4, "W")
    return im.outline("k")


def draw_all():
    for t in range(3):
        save("effects/Explosion_%d" % t, explosion(t))
        save("effects/Smoke_%d" % t, smoke(t))
        save("effects/Fireball_%d" % t, fireball(t))
        save("effects/Burning_%d" % t, burning(t))
        save("effects/Slash_%d" % t, slash(t))
    save("effects/Spark", spark())
    save("effects/Shimmer", shimmer())
    save("effects/Debris", debris())
    save("effects/TrapSpike", trap_spike())
    for kind in ["Heal", "Bubble", "Snow", "Leaf", "Drop", "Ember", "Wisp", "Star"]:
        save("effects/" + kind, small(kind))
