import math
from lib import Img, save

# Catalogue positions: 0 is the plain starting staff, then one staff per element.
ELEMENTS = ["Default", "fire", "ice", "water", "wind", "light", "dark", "electric", "Nature", "Poision"]
ALL_ELEMENTS = ELEMENTS + ["Alchemy"]

COL = {  # main, dark, light
    "Default": ("S", "s", "W"),
    "fire": ("o", "R", "Y"),
    "ice": ("C", "c", "W"),
    "water": ("c", "n", "C"),
    "wind": ("w", "S", "W"),
    "light": ("y", "o", "Y"),
    "dark": ("P", "p", "m"),
    "electric": ("Y", "y", "W"),
    "Nature": ("G", "g", "l"),
    "Poision": ("l", "G", "W"),
    "Alchemy": ("y", "B", "Y"),
}


def symbol(im, el, cx, cy, s, col=None):
    """The element's sign, drawn so that elements differ in shape, not only in colour."""
    m, d, l = COL[el]
    c = col or l
    if el == "Default":
        im.ellipse(cx, cy, 2 * s, 2 * s, c)
    elif el == "fire":
        im.poly([(cx - 3 * s, cy + 3 * s), (cx + 3 * s, cy + 3 * s), (cx + 2 * s, cy - 1 * s),
                 (cx + 1 * s, cy), (cx, cy - 4 * s), (cx - 1 * s, cy), (cx - 2 * s, cy - 1 * s)], c)
    elif el == "ice":
        for a in range(3):
            ang = a * math.pi / 3
            im.line(cx - math.cos(ang) * 3.5 * s, cy - math.sin(ang) * 3.5 * s,
                    cx + math.cos(ang) * 3.5 * s, cy + math.sin(ang) * 3.5 * s, c)
    elif el == "water":
        im.ellipse(cx, cy + 1 * s, 2.5 * s, 2.5 * s, c)
        im.poly([(cx - 2.2 * s, cy + 0.5 * s), (cx + 2.2 * s, cy + 0.5 * s), (cx, cy - 4 * s)], c)
    elif el == "wind":
        # three gusts with curled ends
        im.line(cx - 3 * s, cy - 2.5 * s, cx + 2 * s, cy - 2.5 * s, c)
        im.px(cx + 3 * s, cy - 3.5 * s, c)
        im.line(cx - 4 * s, cy, cx + 3 * s, cy, c)
        im.line(cx - 2 * s, cy + 2.5 * s, cx + 1.5 * s, cy + 2.5 * s, c)
        im.px(cx + 2.5 * s, cy + 3.5 * s, c)
    elif el == "light":
        im.line(cx, cy - 4 * s, cx, cy + 4 * s, c)
        im.line(cx - 4 * s, cy, cx + 4 * s, cy, c)
        im.line(cx - 2 * s, cy - 2 * s, cx + 2 * s, cy + 2 * s, c)
        im.line(cx - 2 * s, cy + 2 * s, cx + 2 * s, cy - 2 * s, c)
    elif el == "dark":
        im.ellipse(cx, cy, 3.5 * s, 3.5 * s, c)
        im.ellipse(cx + 1.6 * s, cy - 1.2 * s, 3 * s, 3 * s, "k")
    elif el == "electric":
        im.poly([(cx + 1 * s, cy - 4 * s), (cx - 2.5 * s, cy + 0.5 * s), (cx, cy + 0.5 * s),
                 (cx - 1 * s, cy + 4 * s), (cx + 2.5 * s, cy - 0.5 * s), (cx, cy - 0.5 * s)], c)
    elif el == "Nature":
        im.poly([(cx - 3 * s, cy + 3 * s), (cx - 2 * s, cy - 2 * s), (cx + 3 * s, cy - 3 * s),
                 (cx + 2 * s, cy + 2 * s)], c)
        im.line(cx - 3 * s, cy + 3 * s, cx + 1 * s, cy - 1 * s, d)
    elif el == "Poision":
        im.rect(cx - 2 * s, cy - 3 * s, cx + 2 * s, cy + 1 * s, c)
        im.rect(cx - 1 * s, cy + 1 * s, cx + 1 * s, cy + 2.5 * s, c)
        im.px(cx - 1 * s, cy - 1 * s, "k"); im.px(cx + 1 * s, cy - 1 * s, "k")
    elif el == "Alchemy":
        im.ellipse(cx, cy, 3.5 * s, 3.5 * s, c)
        im.ellipse(cx, cy, 2 * s, 2 * s, d)
        im.rect(cx - 0.5, cy - 1.5 * s, cx + 0.5, cy + 1.5 * s, c)


def staff(el, t):
    im = Img(32, 32)
    m, d, l = COL[el]
    # shaft from the bottom left to the head at the top right
    im.line(5, 28, 21, 12, "B", 2)
    im.line(6, 28, 21, 13, "b")
    im.rect(3, 28, 6, 30, "D")
    im.line(11, 21, 13, 23, "y")
    # head: a claw holding the element's orb
    im.poly([(18, 16), (17, 6), (20, 11)], "S"); im.poly([(18, 16), (28, 15), (22, 12)], "S")
    r = 7 + (0.5 if t == 1 else 0)
    im.ellipse(23, 9, r, r, d)
    im.ellipse(23, 9, r - 1, r - 1, m, None, l)
    symbol(im, el, 22.5, 8.5, 1.2, "k" if el in ("light", "electric", "wind", "Alchemy", "Poision", "ice", "Default") else "W")
    im.outline("k")
    if t == 1:
        for (x, y) in [(30, 3), (15, 2), (31, 14)]:
            im.px(x, y, l)
    return im


def circle(el, t):
    im = Img(32, 32)
    m, d, l = COL[el]
    for y in range(32):
        for x in range(32):
            r = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            if 13 <= r < 15:
                im.px(x, y, d)
            elif 10.5 <= r < 11.5:
                im.px(x, y, m)
    # runes on the ring, turning a step each frame
    for i in range(6):
        a = i * math.pi / 3 + t * math.pi / 9
        rx, ry = 16 + math.cos(a) * 14 - 0.5, 16 + math.sin(a) * 14 - 0.5
        im.rect(rx - 1, ry - 1, rx + 1, ry + 1, l)
    # inner star
    pts = []
    for i in range(6):
        a = i * math.pi / 3 - t * math.pi / 9
        pts.append((16 + math.cos(a) * 10.5, 16 + math.sin(a) * 10.5))
    for i in range(6):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 2) % 6]
        im.line(x0 - 0.5, y0 - 0.5, x1 - 0.5, y1 - 0.5, m)
    symbol(im, el, 15.5, 15.5, 1.0, l)
    return im


def book(el):
    im = Img(16, 16)
    m, d, l = COL[el]
    im.rect(3, 1, 13, 14, m); im.rect(3, 1, 4, 14, d)
    im.rect(5, 14, 13, 14, "w"); im.rect(13, 2, 13, 14, "w")
    im.rect(5, 2, 12, 13, d)
    symbol(im, el, 8.5, 7.5, 0.85, l)
    im.outline("k")
    return im


def projectile(el, t=0):
    im = Img(16, 16)
    m, d, l = COL[el]
    if el == "fire":
        im.poly([(1, 8), (8, 3), (14, 8), (8, 13)], "R")
        im.ellipse(10, 8, 4, 4, "o", "R", "Y")
        im.ellipse(11, 8, 2, 2, "Y")
    elif el == "ice":
        im.poly([(1, 8), (9, 5), (15, 8), (9, 11)], "C")
        im.poly([(9, 5), (15, 8), (9, 8)], "W")
        im.line(2, 8, 13, 8, "c")
    elif el == "water":
        im.ellipse(10, 8, 4.5, 4.5, "c", "n", "C")
        im.poly([(1, 8), (7, 4), (7, 12)], "c")
        im.px(11, 6, "W")
    elif el == "wind":
        # a pale crescent gust
        im.ellipse(8, 8, 6.5, 6.5, "w")
        im.ellipse(5.5, 8, 5.5, 5.5, ".")
        im.line(1, 6, 6, 6, "S"); im.line(0, 10, 5, 10, "S")
        im.px(12, 5, "W"); im.px(13, 8, "W")
    elif el == "light":
        symbol(im, "light", 9, 8, 1.4, "Y")
        im.ellipse(9, 8, 2, 2, "W")
        im.line(1, 8, 4, 8, "y")
    elif el == "dark":
        im.ellipse(9, 8, 5, 5, "p", "k", "P")
        im.ellipse(9, 8, 2, 2, "m")
        im.line(1, 6, 4, 7, "p"); im.line(1, 10, 4, 9, "p")
    elif el == "electric":
        im.poly([(1, 9), (6, 4), (7, 8), (11, 3), (15, 7), (9, 7), (10, 12)], "Y")
        im.line(2, 9, 10, 6, "W")
    elif el == "Nature":
        im.poly([(2, 11), (6, 4), (14, 4), (10, 12)], "G")
        im.line(2, 11, 12, 5, "g")
        im.px(7, 6, "l")
    elif el == "Poision":
        im.ellipse(10, 9, 4, 4, "l", "G", "W")
        im.ellipse(4, 8, 2, 2, "l"); im.px(1, 7, "G")
    elif el == "Alchemy":
        im.ellipse(9, 8, 5, 5, "y", "o", "Y")
        im.ellipse(9, 8, 3, 3, "y")
        im.rect(8, 6, 9, 10, "o")
    else:
        im.ellipse(10, 8, 4, 4, "P", "p", "W")
        im.line(1, 8, 6, 8, "m")
    im.outline("k")
    return im


def hit(el, t):
    # a burst where the element strikes, growing over three frames
    im = Img(16, 16)
    m, d, l = COL[el]
    r = [3, 5, 7][t]
    for i in range(8):
        a = i * math.pi / 4 + (math.pi / 8 if t == 1 else 0)
        im.line(8 + math.cos(a) * (r - 2), 8 + math.sin(a) * (r - 2), 8 + math.cos(a) * r,
                8 + math.sin(a) * r, m if i % 2 else l)
    if t < 2:
        symbol(im, el, 7.5, 7.5, 0.7 + 0.3 * t, l)
    return im


def icon(el):
    # the weapon's effect icon: its element sign on a dark round badge rimmed in its colour
    im = Img(16, 16)
    m, d, l = COL[el]
    im.ellipse(8, 8, 8, 8, m)
    im.ellipse(8, 8, 6.5, 6.5, "d")
    symbol(im, el, 7.5, 7.5, 1.2, l)
    return im.outline("k")


def draw_all():
    for n, el in enumerate(ELEMENTS):
        save("weapons/%d_icon" % n, icon(el))
        for t in range(2):
            save("weapons/%d_picture_%d" % (n, t), staff(el, t))
        save("weapons/%d_picture" % n, staff(el, 0))
        for t in range(3):
            save("weapons/%d_circle_%d" % (n, t), circle(el, t))
        save("weapons/%d_circle" % n, circle(el, 0))
        save("weapons/%d_book" % n, book(el))
        save("weapons/%d_projectile" % n, projectile(el))
    for el in ALL_ELEMENTS:
        for t in range(3):
            save("effects/Hit%s_%d" % (el, t), hit(el, t))
    save("weapons/Alchemy_picture", staff("Alchemy", 0))
    save("weapons/Alchemy_circle", circle("Alchemy", 0))
    save("weapons/Alchemy_book", book("Alchemy"))
    save("weapons/Alchemy_icon", icon("Alchemy"))
    save("weapons/Alchemy_projectile", projectile("Alchemy"))
