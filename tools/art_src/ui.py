import math
from lib import Img, save, PALETTE

W, H = 40, 56  # card face, 5:7 like the cards on the board


def card_face(body="D", inner="d", rim="s", light="S"):
    im = Img(W, H)
    im.rect(1, 0, W - 2, H - 1, rim); im.rect(0, 1, W - 1, H - 2, rim)
    im.rect(2, 2, W - 3, H - 3, body)
    im.rect(3, 3, W - 4, H - 4, inner)
    # bevel: light on top and left, dark at the bottom
    im.rect(1, 1, W - 2, 1, light); im.rect(1, 1, 1, H - 2, light)
    im.rect(2, H - 2, W - 2, H - 2, "k"); im.rect(W - 2, 2, W - 2, H - 2, "k")
    # top band for the attack number, bottom band for title and health
    im.rect(3, 3, W - 4, 11, body)
    im.rect(3, H - 13, W - 4, H - 4, body)
    im.rect(3, 11, W - 4, 11, rim); im.rect(3, H - 13, W - 4, H - 13, rim)
    # corner rivets
    for (x, y) in [(4, 4), (W - 5, 4), (4, H - 5), (W - 5, H - 5)]:
        im.px(x, y, light)
    im.px(0, 0, "."); im.px(W - 1, 0, "."); im.px(0, H - 1, "."); im.px(W - 1, H - 1, ".")
    return im


def boss_frame():
    im = Img(W, H + 8)
    o = 4
    # thick gold frame with red studs; horns on top, skull at the bottom: bosses read by shape
    im.frame(0, o, W - 1, H - 1 + o, "k")
    im.frame(1, o + 1, W - 2, H - 2 + o, "y"); im.frame(2, o + 2, W - 3, H - 3 + o, "o")
    im.frame(3, o + 3, W - 4, H - 4 + o, "k")
    for y in range(o + 8, H + o - 6, 8):
        im.rect(1, y, 2, y + 1, "R"); im.rect(W - 3, y, W - 2, y + 1, "R")
    im.poly([(4, o + 2), (1, 0), (10, o + 1)], "w"); im.poly([(W - 5, o + 2), (W - 2, 0), (W - 11, o + 1)], "w")
    im.rect(15, o - 3, 24, o + 2, "y"); im.rect(17, o - 4, 22, o - 3, "y")
    im.px(19, o - 1, "R"); im.px(20, o - 1, "R")
    im.rect(15, H + o - 4, 24, H + o + 2, "w")
    im.rect(16, H + o - 2, 17, H + o - 1, "k"); im.rect(22, H + o - 2, 23, H + o - 1, "k")
    im.rect(19, H + o + 1, 20, H + o + 1, "k")
    im.outline("k")
    return im


def red_marker():
    # where the boss jumps next: a red tint, corner brackets and a cross-hair, each a red band
    # with a pale core so that the mark reads without its colour too
    im = Img(W, H)
    im.rect(3, 3, W - 4, H - 4, "q")
    for (x, y, dx, dy) in [(1, 1, 1, 1), (W - 2, 1, -1, 1), (1, H - 2, 1, -1), (W - 2, H - 2, -1, -1)]:
        for i in range(9):
            for j in range(3):
                im.px(x + dx * i, y + dy * j, "R"); im.px(x + dx * j, y + dy * i, "R")
        for i in range(1, 8):
            im.px(x + dx * i, y + dy, "W"); im.px(x + dx, y + dy * i, "W")
    cx, cy = W // 2, H // 2
    for y in range(H):
        for x in range(W):
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if 6.5 <= r < 9.5:
                im.px(x, y, "W" if 7.5 <= r < 8.5 else "R")
    for (x0, y0, x1, y1) in [(cx - 1, cy - 13, cx, cy - 3), (cx - 1, cy + 3, cx, cy + 12),
                             (cx - 13, cy - 1, cx - 3, cy), (cx + 3, cy - 1, cx + 12, cy)]:
        im.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, "R")
        im.rect(x0, y0, x1, y1, "W")
    im.outline("k")
    return im


def arrow():
    im = Img(16, 16)
    im.line(1, 8, 12, 8, "B"); im.line(1, 7, 11, 7, "b")
    im.poly([(10, 4), (15.5, 7.5), (10, 11)], "S")
    im.poly([(0, 5), (4, 7), (0, 7)], "R"); im.poly([(0, 10), (4, 8), (0, 8)], "R")
    im.outline("k")
    return im


def direction_arrow():
    im = Img(16, 16)
    im.poly([(8, 1), (15, 9), (11, 9), (8, 5.5), (5, 9), (1, 9)], "y")
    im.poly([(8, 7), (15, 15), (11, 15), (8, 11.5), (5, 15), (1, 15)], "y")
    im.outline("k")
    return im


def danger(k, right):
    # a creeping border of red veins and cracks; deeper pairs reach further in. Drawn for the
    # left edge at the screen's shape (16 x 256 spans 80 x 1280), mirrored for the right.
    depth = 3 + 2 * k
    h = 256
    im = Img(16, h)
    for y in range(h):
        wave = int(round(math.sin(y * 0.21 + k * 1.7) * 1.4 + math.sin(y * 0.067 + k) * 1.2))
        for x in range(0, max(1, depth + wave)):
            im.px(x, y, "q")
        im.px(0, y, "r")
    # cracks branching inward from the edge
    for i in range(4 + 2 * k):
        y0 = (i * 47 + k * 19) % (h - 20) + 6
        length = 3 + k + (i % 3)
        im.line(0, y0, length, y0 + 3, "R")
        im.line(length, y0 + 3, length + 2, y0 + 8, "r")
        im.line(length - 1, y0 + 2, length + 1, y0 - 1, "r")
    if right:
        im.flip_h()
    return im


def turn_warning():
    # edges of the screen flash while few turns remain: hourglasses in the corners
    im = Img(36, 64)
    im.frame(0, 0, 35, 63, "R"); im.frame(1, 1, 34, 62, "q")
    for (x, y) in [(2, 2), (28, 2), (2, 56), (28, 56)]:
        im.rect(x, y, x + 5, y, "y"); im.rect(x, y + 5, x + 5, y + 5, "y")
        im.poly([(x, y + 1), (x + 6, y + 1), (x + 3.5, y + 3), (x + 2.5, y + 3)], "R")
        im.poly([(x, y + 5), (x + 6, y + 5), (x + 3.5, y + 3), (x + 2.5, y + 3)], "R")
    return im


def stamp():
    im = Img(32, 32)
    for y in range(32):
        for x in range(32):
            r = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            if 13 <= r < 15.5:
                im.px(x, y, "R")
            elif 10 <= r < 11:
                im.px(x, y, "R")
    im.line(9, 16, 14, 21, "R", 2); im.line(14, 21, 23, 10, "R", 2)
    for a in range(12):
        ang = a * math.pi / 6
        im.px(16 + math.cos(ang) * 12 - 0.5, 16 + math.sin(ang) * 12 - 0.5, "r")
    return im


def button(w, h, face, dark, light, pressed=False):
    im = Img(w, h)
    im.rect(1, 0, w - 2, h - 1, "k"); im.rect(0, 1, w - 1, h - 2, "k")
    top = 2 if pressed else 1
    im.rect(1, top, w - 2, h - 2, face)
    if not pressed:
        im.rect(1, h - 4, w - 2, h - 2, dark)
        im.rect(2, 1, w - 3, 1, light)
        im.px(2, 2, light)
    else:
        im.rect(1, 1, w - 2, 1, dark)
    return im


def icon_button(draw, face="B", dark="b", light="y"):
    im = button(20, 20, face, dark, light)
    draw(im)
    return im


def panel(w, h, body="d", rim="s", light="S"):
    im = Img(w, h)
    im.rect(1, 0, w - 2, h - 1, "k"); im.rect(0, 1, w - 1, h - 2, "k")
    im.rect(1, 1, w - 2, h - 2, rim)
    im.rect(3, 3, w - 4, h - 4, body)
    im.rect(2, 1, w - 3, 1, light)
    for (x, y) in [(2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)]:
        im.px(x, y, "y")
    return im


def shield_overlay():
    im = Img(W, H)
    for y in range(H):
        for x in range(W):
            dx, dy = (x + 0.5 - W / 2) / (W / 2), (y + 0.5 - H / 2) / (H / 2)
            r = dx * dx + dy * dy
            if 0.78 <= r <= 1.0:
                im.px(x, y, "C")
            elif 0.66 <= r < 0.78:
                im.px(x, y, "v")
    im.line(7, 12, 11, 8, "W"); im.line(7, 14, 8, 13, "W")
    return im


def frost_overlay():
    im = Img(W, H)
    # ice creeping in from the corners, with crystal spikes
    for (cx, cy, sx, sy) in [(0, 0, 1, 1), (W - 1, 0, -1, 1), (0, H - 1, 1, -1), (W - 1, H - 1, -1, -1)]:
        for i in range(10):
            for j in range(10 - i):
                im.px(cx + sx * i, cy + sy * j, "v" if i + j > 5 else "C")
        im.line(cx, cy, cx + sx * 12, cy + sy * 5, "W")
        im.line(cx, cy, cx + sx * 5, cy + sy * 12, "W")
    for x in range(4, W - 4, 6):
        im.poly([(x, 0), (x + 3, 0), (x + 1.5, 4)], "C")
        im.poly([(x, H), (x + 3, H), (x + 1.5, H - 4)], "C")
    return im


def logo():
    # the vault door with a skull keystone: the splash and the main menu
    im = Img(48, 48)
    im.ellipse(24, 26, 21, 21, "s", "D", "S")
    im.ellipse(24, 26, 16, 16, "D", "d")
    for a in range(8):
        ang = a * math.pi / 4
        im.line(24 + math.cos(ang) * 6, 26 + math.sin(ang) * 6, 24 + math.cos(ang) * 14,
                26 + math.sin(ang) * 14, "s", 2)
    im.ellipse(24, 26, 6, 6, "y", "o", "Y")
    im.ellipse(24, 26, 3, 3, "B")
    im.rect(18, 1, 29, 10, "w"); im.rect(20, 11, 27, 13, "w")
    im.rect(20, 4, 22, 7, "k"); im.rect(25, 4, 27, 7, "k"); im.px(23.5, 9, "k")
    for x in (21, 23, 25):
        im.px(x, 12, "k")
    im.outline("k")
    return im


def new_badge():
    im = Img(8, 8)
    im.ellipse(4, 4, 4, 4, "R", "r")
    im.rect(3, 1, 4, 4, "W"); im.rect(3, 6, 4, 6, "W")
    return im.outline("k")


def poison_ticks():
    tick = Img(6, 6)
    tick.rect(1, 1, 4, 4, "l"); tick.rect(3, 3, 4, 4, "G"); tick.px(1, 1, "W")
    save("ui/PoisonTick", tick.outline("k"))
    disp = Img(16, 16)
    disp.ellipse(8, 10, 5.5, 5.5, "p", "k", "P")
    disp.poly([(3, 9), (13, 9), (8, 0.5)], "p")
    save("ui/PoisonDisplay", disp.outline("k"))


def book_page():
    im = Img(48, 64)
    im.rect(0, 0, 47, 63, "b"); im.rect(2, 2, 45, 61, "w"); im.rect(4, 4, 43, 59, "W")
    im.rect(2, 2, 3, 61, "S")
    for y in (8, 56):
        im.line(8, y, 39, y, "B")
    for (x, y) in [(6, 6), (41, 6), (6, 57), (41, 57)]:
        im.px(x, y, "y")
    return im


def fate_card(kind):
    im = card_face("p", "p", "P", "m")
    if kind == "back":
        # a closed eye of fate on the back
        im.ellipse(20, 28, 10, 6, "Y"); im.ellipse(20, 28, 4, 4, "p"); im.ellipse(20, 28, 2, 2, "k")
        for x in range(8, 33, 4):
            im.px(x, 18 if x % 8 else 17, "m"); im.px(x, 38 if x % 8 else 39, "m")
    return im


def result_good():
    # four-leaf clover on a gold ring: fate spares you
    im = Img(32, 32)
    for y in range(32):
        for x in range(32):
            r = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            if 13 <= r < 15.5:
                im.px(x, y, "y")
    for (dx, dy) in [(-4, -4), (4, -4), (-4, 4), (4, 4)]:
        im.ellipse(16 + dx, 16 + dy, 4.5, 4.5, "G", "g", "l")
    im.rect(15, 16, 16, 25, "g")
    return im.outline("k")


def result_bad():
    # cracked skull: fate strikes
    im = Img(32, 32)
    im.ellipse(16, 13, 10, 10, "w", "S", "W")
    im.rect(10, 19, 22, 26, "w"); im.rect(10, 24, 22, 26, "S")
    im.rect(10, 11, 14, 16, "k"); im.rect(18, 11, 22, 16, "k")
    im.rect(11, 12, 12, 13, "R"); im.rect(19, 12, 20, 13, "R")
    im.rect(15, 18, 16, 20, "k")
    for x in range(12, 21, 3):
        im.rect(x, 23, x, 26, "k")
    im.line(16, 3, 14, 7, "k"); im.line(14, 7, 17, 9, "k")
    return im.outline("k")


def tombstone():
    im = Img(32, 32)
    im.ellipse(16, 12, 10, 9, "s", "D", "S")
    im.rect(6, 12, 26, 27, "s"); im.rect(20, 12, 26, 27, "D")
    im.rect(15, 8, 17, 20, "d"); im.rect(11, 11, 21, 13, "d")
    im.rect(2, 27, 30, 29, "g"); im.px(4, 26, "G"); im.px(27, 26, "G"); im.px(9, 26, "G")
    return im.outline("k")


def trophy():
    im = Img(32, 32)
    im.rect(8, 4, 24, 6, "y")
    im.ellipse(16, 8, 8, 10, "y", "o", "Y")
    im.rect(8, 2, 24, 8, "y"); im.rect(9, 3, 11, 8, "Y")
    for y in range(32):
        for x in range(32):
            for cx in (6, 26):
                r = math.hypot(x + 0.5 - cx, y + 0.5 - 10)
                if 3 <= r < 4.5 and (x < 8 or x > 24):
                    im.px(x, y, "y")
    im.rect(14, 17, 18, 22, "o"); im.rect(10, 23, 22, 25, "y"); im.rect(8, 26, 24, 29, "B")
    im.poly([(16, 6), (17, 9), (20, 9), (17.5, 11), (18.5, 14), (16, 12), (13.5, 14), (14.5, 11), (12, 9), (15, 9)], "W")
    return im.outline("k")


def level_up():
    im = Img(32, 32)
    im.poly([(16, 1), (20, 11), (31, 12), (22, 19), (25, 30), (16, 24), (7, 30), (10, 19), (1, 12), (12, 11)], "y")
    im.poly([(16, 1), (20, 11), (31, 12), (22, 19), (25, 30), (16, 24)], "o")
    im.rect(14, 10, 17, 21, "W"); im.poly([(11, 12), (15.5, 7), (20, 12)], "W")
    return im.outline("k")


def book_icon(infinite):
    im = Img(16, 16)
    col, dark = ("P", "p") if infinite else ("R", "r")
    im.rect(2, 2, 13, 14, col); im.rect(2, 2, 3, 14, dark)
    im.rect(4, 13, 13, 14, "w")
    if infinite:
        # a figure eight: the endless book
        for cx in (6.5, 10.5):
            for y in range(16):
                for x in range(16):
                    r = ((x + 0.5 - cx) ** 2 + (y + 0.5 - 7.5) ** 2) ** 0.5
                    if 1.2 <= r < 2.4:
                        im.px(x, y, "Y")
    else:
        im.rect(7, 4, 10, 10, "y"); im.rect(8, 5, 9, 9, col)
    return im.outline("k")


def shop_good(kind, size):
    im = Img(32, 32)
    if kind == "gold":
        from items import coin
        if size == 0:
            for (x, y) in [(10, 20), (21, 20), (15.5, 14)]:
                coin(im, x, y, 5)
        else:
            from items import gold_card
            im = gold_card(0)
            im.g = [["." if c == "x" else c for c in row] for row in im.g]
            im.rect(3, 27, 28, 30, "B"); im.rect(3, 27, 28, 27, "y")
    elif kind == "enchant":
        from items import enchant_stone
        spots = {0: [(16, 17, 1.0)], 1: [(10, 20, 0.7), (22, 20, 0.7), (16, 14, 0.8)],
                 2: [(7, 22, 0.55), (16, 23, 0.6), (25, 22, 0.55), (11, 13, 0.6), (21, 13, 0.6), (16, 7, 0.55)]}[size]
        for (x, y, sc) in spots:
            enchant_stone(im, x, y, sc)
        if size == 2:
            im.rect(3, 27, 28, 30, "b"); im.rect(3, 27, 28, 27, "B")
    else:  # free jewels after a video
        from items import jewel
        jewel(im, 13, 16, 0.9, "m", "p", "W")
        im.rect(20, 19, 30, 28, "W"); im.poly([(23, 21), (28, 23.5), (23, 26)], "R")
    return im.outline("k")


def toggle(on):
    im = Img(24, 12)
    im.rect(1, 0, 22, 11, "G" if on else "s"); im.rect(0, 1, 23, 10, "G" if on else "s")
    im.rect(2, 9, 21, 10, "g" if on else "D")
    x = 13 if on else 1
    im.rect(x, 1, x + 9, 9, "w"); im.rect(x, 8, x + 9, 9, "S")
    if on:
        im.line(4, 6, 6, 8, "W"); im.line(6, 8, 10, 3, "W")
    else:
        im.line(15, 3, 20, 8, "S"); im.line(20, 3, 15, 8, "S")
    return im.outline("k")


def draw_all():
    save("ui/BookNormal", book_icon(False))
    save("ui/BookInfinite", book_icon(True))
    save("ui/ShopGoldSmall", shop_good("gold", 0))
    save("ui/ShopGoldLarge", shop_good("gold", 1))
    save("ui/ShopEnchantSmall", shop_good("enchant", 0))
    save("ui/ShopEnchantMedium", shop_good("enchant", 1))
    save("ui/ShopEnchantLarge", shop_good("enchant", 2))
    save("ui/ShopJewelVideo", shop_good("video", 0))
    save("ui/ToggleOn", toggle(True))
    save("ui/ToggleOff", toggle(False))
    track = Img(64, 6); track.rect(0, 1, 63, 4, "k"); track.rect(1, 2, 62, 3, "D")
    save("ui/SliderTrack", track)
    knob = Img(12, 12); knob.ellipse(6, 6, 5.5, 5.5, "y", "o", "Y")
    save("ui/SliderKnob", knob.outline("k"))
    save("ui/FateCard", fate_card("back"))
    save("ui/FateFront", fate_card("front"))
    save("ui/ResultGood", result_good())
    save("ui/ResultBad", result_bad())
    save("ui/GameOver", tombstone())
    save("ui/GameClear", trophy())
    save("ui/LevelUp", level_up())
    save("ui/CardFace", card_face())
    save("ui/CardFaceGray", card_face("s", "D", "S", "w").recolor({"d": "D"}))
    save("ui/CardFaceRed", card_face("R", "r", "m", "W"))
    back = card_face("p", "p", "P", "m")
    for y in range(6, H - 6, 4):
        for x in range(6 + (y // 4) % 2 * 2, W - 6, 4):
            back.px(x, y, "P")
    back.rect(16, 24, 23, 31, "y"); back.rect(18, 26, 21, 29, "p")
    save("ui/CardBack", back)
    save("ui/BossFrame", boss_frame())
    save("ui/RedCellMarker", red_marker())
    save("ui/Arrow", arrow())
    save("ui/DirectionArrow", direction_arrow())
    for k in range(10):
        save("ui/Danger_%d" % k, danger(k // 2, k % 2 == 1))
    save("ui/TurnWarning", turn_warning())
    save("ui/Stamp", stamp())
    save("ui/ShieldOverlay", shield_overlay())
    save("ui/FrostOverlay", frost_overlay())
    save("ui/Logo", logo())
    save("ui/NewBadge", new_badge())
    poison_ticks()
    save("ui/BookPage", book_page())
    save("ui/Panel", panel(64, 64))
    save("ui/PanelLight", panel(64, 64, "w", "B", "y"))
    save("ui/Banner", (lambda im: (im.rect(0, 3, 5, 12, "r"), im.rect(58, 3, 63, 12, "r"),
                                   im.rect(4, 0, 59, 13, "R"), im.rect(4, 11, 59, 13, "r"),
                                   im.rect(5, 1, 58, 1, "m"), im.outline("k"), im)[-1])(Img(64, 15)))
    save("ui/PriceTag", button(32, 12, "w", "S", "W"))
    save("ui/Dark", Img(1, 1, "z"))
    save("ui/Black", Img(1, 1, "k"))
    save("ui/White", Img(1, 1, "W"))
    # buttons: plain pictures, stretched only along the middle by their templates' sizes
    save("ui/Button", button(64, 20, "B", "b", "y"))
    save("ui/ButtonPressed", button(64, 20, "B", "b", "y", True))
    save("ui/ButtonDisabled", button(64, 20, "s", "D", "S"))
    save("ui/ButtonGreen", button(64, 20, "G", "g", "l"))
    save("ui/ButtonRed", button(64, 20, "R", "r", "m"))
    save("ui/ButtonSmall", button(32, 16, "B", "b", "y"))
    save("ui/Tab", button(48, 16, "s", "D", "S"))
    save("ui/TabActive", button(48, 16, "B", "b", "y"))

    def back_arrow(im):
        im.poly([(4, 9.5), (10, 4), (10, 15)], "W"); im.rect(10, 8, 15, 11, "W")
    save("ui/ButtonBack", icon_button(back_arrow))

    def close(im):
        im.line(5, 5, 14, 14, "W", 2); im.line(14, 5, 5, 14, "W", 2)
    save("ui/ButtonClose", icon_button(close, "R", "r", "m"))

    def home(im):
        im.poly([(3, 10), (10, 3), (16, 10)], "W"); im.rect(5, 10, 14, 15, "W"); im.rect(9, 12, 10, 15, "b")
    save("ui/ButtonHome", icon_button(home))

    def prev(im):
        im.poly([(5, 9.5), (12, 3), (12, 16)], "W")
    save("ui/ButtonPrev", icon_button(prev))
    save("ui/ButtonNext", icon_button(prev).flip_h())

    def play(im):
        im.poly([(6, 3), (16, 9.5), (6, 16)], "W")
    save("ui/ButtonPlay", icon_button(play, "G", "g", "l"))

    def gear(im):
        for a in range(8):
            ang = a * math.pi / 4
            im.rect(9.5 + math.cos(ang) * 5 - 1, 9.5 + math.sin(ang) * 5 - 1, 9.5 + math.cos(ang) * 5, 9.5 + math.sin(ang) * 5, "W")
        im.ellipse(10, 10, 4.5, 4.5, "W"); im.ellipse(10, 10, 2, 2, "B")
    save("ui/ButtonSettings", icon_button(gear, "s", "D", "S"))

    def video(im):
        im.rect(3, 5, 13, 14, "W"); im.poly([(13, 9.5), (17, 5), (17, 14)], "W")
        im.poly([(6, 7), (10, 9.5), (6, 12)], "R")
    save("ui/ButtonVideo", icon_button(video, "P", "p", "m"))

    def shop(im):
        # a tied coin pouch (not a padlock: the lock has its own picture)
        im.ellipse(10, 12, 6, 4.5, "W")
        im.poly([(7, 8), (13, 8), (15, 12), (5, 12)], "W")
        im.rect(8, 6, 12, 7, "W"); im.poly([(6, 3), (9, 6), (11, 6), (14, 3)], "W")
        im.rect(8, 7, 12, 7, "b")
        im.ellipse(10, 12.5, 2.2, 2.2, "y"); im.px(9.5, 12, "o")
    save("ui/ButtonShop", icon_button(shop))

    def skip(im):
        im.poly([(3, 4), (10, 9.5), (3, 15)], "W"); im.poly([(10, 4), (17, 9.5), (10, 15)], "W")
    save("ui/ButtonSpeed", icon_button(skip, "s", "D", "S"))
