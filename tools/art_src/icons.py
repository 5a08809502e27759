import math
from lib import Img, save
from items import heart, jewel, enchant_stone
from weapons import symbol


def arrow_up(col, dark):
    im = Img(16, 16)
    im.poly([(8, 1), (15, 8.5), (10.5, 8.5), (10.5, 15), (5.5, 15), (5.5, 8.5), (1, 8.5)], col)
    im.poly([(8, 1), (15, 8.5), (10.5, 8.5), (10.5, 15), (8, 15)], dark)
    return im


def status_icons():
    up = arrow_up("R", "r")
    up.rect(6, 10, 7, 13, "m")
    save("status/AttackUp", up.outline("k"))
    down = arrow_up("c", "n").flip_v()
    save("status/AttackDown", down.outline("k"))
    heal = Img(16, 16)
    heal.rect(5, 1, 10, 14, "G"); heal.rect(1, 5, 14, 10, "G")
    heal.rect(8, 5, 10, 14, "g"); heal.rect(10, 8, 14, 10, "g")
    heal.rect(6, 2, 6, 5, "l")
    save("status/Heal", heal.outline("k"))
    poison = Img(16, 16)
    poison.ellipse(8, 10, 5.5, 5.5, "l", "G", "W")
    poison.poly([(3, 9), (13, 9), (8, 0.5)], "l")
    poison.poly([(8, 0.5), (13, 9), (8, 9)], "l")
    poison.rect(6, 9, 7, 10, "k"); poison.rect(9, 9, 10, 10, "k"); poison.rect(7, 12, 9, 12, "g")
    save("status/Poison", poison.outline("k"))
    fire = Img(16, 16)
    fire.poly([(2, 11), (3, 5), (5, 8), (7, 1), (10, 6), (12, 4), (14, 11), (12, 15), (4, 15)], "o")
    fire.poly([(5, 12), (6, 8), (8, 10), (9, 6), (11, 12), (10, 14), (6, 14)], "Y")
    fire.rect(4, 13, 11, 14, "R")
    save("status/Fire", fire.outline("k"))
    shield = Img(16, 16)
    shield.poly([(1.5, 1.5), (14.5, 1.5), (14.5, 8), (8, 15), (1.5, 8)], "y")
    shield.poly([(3.5, 3.5), (12.5, 3.5), (12.5, 8), (8, 12.5), (3.5, 8)], "c")
    shield.poly([(8, 3.5), (12.5, 3.5), (12.5, 8), (8, 12.5)], "n")
    shield.px(5, 5, "C")
    save("status/Shield", shield.outline("k"))
    frost = Img(16, 16)
    for a in range(3):
        ang = a * math.pi / 3 + math.pi / 2
        x0, y0 = 7.5 - math.cos(ang) * 7, 7.5 - math.sin(ang) * 7
        x1, y1 = 7.5 + math.cos(ang) * 7, 7.5 + math.sin(ang) * 7
        frost.line(x0, y0, x1, y1, "C", 2)
    for a in range(6):
        ang = a * math.pi / 3 + math.pi / 2
        tx, ty = 7.5 + math.cos(ang) * 5, 7.5 + math.sin(ang) * 5
        frost.px(tx + math.cos(ang + 1.9) * 2, ty + math.sin(ang + 1.9) * 2, "C")
        frost.px(tx + math.cos(ang - 1.9) * 2, ty + math.sin(ang - 1.9) * 2, "C")
    frost.rect(7, 7, 8, 8, "W")
    save("status/Frost", frost.outline("k"))


def skill_icons():
    # round badge with a sign inside: on the skill screen and the in-game skill buttons
    def badge(ring, inner):
        im = Img(16, 16)
        im.ellipse(8, 8, 8, 8, ring)
        im.ellipse(8, 8, 6.5, 6.5, inner)
        return im
    im = badge("G", "d"); heart(im, 8, 7.5, 0.55); im.rect(11, 10, 14, 11, "W"); im.rect(12, 9, 13, 12, "W")
    save("skills/Heal", im.outline("k"))
    im = badge("y", "d")
    im.poly([(4, 4), (12, 4), (12, 8), (8, 13), (4, 8)], "C"); im.poly([(8, 4), (12, 4), (12, 8), (8, 13)], "c")
    im.rect(7, 5, 8, 10, "W"); im.rect(5, 6, 10, 7, "W")
    save("skills/DivineShield", im.outline("k"))
    im = badge("C", "d")
    im.line(4, 5, 11, 5, "y"); im.poly([(11, 2), (14, 5), (11, 8)], "y")
    im.line(4, 11, 11, 11, "C"); im.poly([(4, 8), (1, 11), (4, 14)], "C")
    save("skills/Shuffle", im.outline("k"))
    im = badge("R", "d")
    for i in range(8):
        a = i * math.pi / 4
        r = 6 if i % 2 == 0 else 4
        im.line(7.5, 7.5, 7.5 + math.cos(a) * r, 7.5 + math.sin(a) * r, "o", 2)
    im.rect(6, 6, 9, 9, "Y")
    save("skills/Blast", im.outline("k"))
    im = badge("l", "d"); symbol(im, "Nature", 7.5, 7.5, 1.3, "l")
    save("skills/Detox", im.outline("k"))
    im = badge("c", "d"); symbol(im, "ice", 7.5, 7.5, 1.5, "C"); im.rect(7, 7, 8, 8, "W")
    save("skills/Freeze", im.outline("k"))


def currency():
    coin = Img(16, 16)
    coin.ellipse(8, 8.5, 7, 7, "o")
    coin.ellipse(8, 8, 7, 7, "y")
    coin.ellipse(8, 8, 4.6, 4.6, "o")
    coin.ellipse(8, 8, 3.6, 3.6, "y")
    coin.rect(7, 5, 8, 10, "o")
    coin.rect(4, 3, 5, 4, "Y"); coin.px(3, 5, "Y")
    save("ui/Coin", coin.outline("k"))
    gem = Img(16, 16)
    jewel(gem, 8, 7.5, 0.75, "m", "p", "W")
    save("ui/Jewel", gem.outline("k"))
    stone = Img(16, 16)
    enchant_stone(stone, 8, 8.5, 0.72)
    save("ui/EnchantStone", stone.outline("k"))
    lock = Img(16, 16)
    for y in range(16):
        for x in range(16):
            r = math.hypot(x + 0.5 - 8, y + 0.5 - 7)
            if 3.2 <= r < 5.2 and y < 7:
                lock.px(x, y, "S")
    lock.rect(3, 7, 12, 14, "y"); lock.rect(3, 12, 12, 14, "o")
    lock.rect(7, 9, 8, 12, "k")
    save("ui/Lock", lock.outline("k"))
    h = Img(16, 16); heart(h, 8, 7, 0.68)
    save("ui/IconHealth", h.outline("k"))
    a = Img(16, 16)
    a.line(3, 12, 12, 3, "S", 2); a.line(3, 12, 12, 3, "W")
    a.poly([(11, 1), (15, 1), (15, 5)], "S")
    a.line(1, 10, 6, 15, "y", 2); a.rect(1, 13, 3, 15, "b")
    save("ui/IconAttack", a.outline("k"))
    hg = Img(16, 16)
    hg.rect(3, 1, 12, 2, "B"); hg.rect(3, 13, 12, 14, "B")
    hg.poly([(4, 3), (12, 3), (8.5, 8), (7.5, 8)], "C"); hg.poly([(4, 13), (12, 13), (8.5, 8), (7.5, 8)], "C")
    hg.poly([(6, 5), (10, 5), (8.5, 7.5), (7.5, 7.5)], "y"); hg.poly([(5, 13), (11, 13), (8, 10)], "y")
    save("ui/IconTurn", hg.outline("k"))
    ledger = Img(16, 16)
    ledger.rect(3, 1, 12, 14, "w")
    for y in (4, 7, 10):
        ledger.rect(5, y, 5, y, "o"); ledger.rect(7, y, 10, y, "s")
    save("ui/IconRecords", ledger.outline("k"))


def extra_icons():
    sd = Img(16, 16)
    # spell damage: a staff shooting a star
    sd.line(2, 14, 9, 7, "B", 2)
    sd.poly([(11, 1), (12.5, 4), (15.5, 5), (12.5, 6.5), (11, 9.5), (9.5, 6.5), (6.5, 5), (9.5, 4)], "Y")
    sd.px(11, 5, "W")
    save("ui/IconSpellDamage", sd.outline("k"))
    dr = Img(16, 16)
    # death resistance: a skull behind a shield
    dr.rect(2, 2, 9, 8, "w"); dr.rect(4, 9, 7, 10, "w"); dr.rect(3, 4, 4, 6, "k"); dr.rect(7, 4, 8, 5, "k")
    dr.poly([(7, 6), (15, 6), (15, 10), (11, 15), (7, 10)], "y")
    dr.poly([(8.5, 7.5), (13.5, 7.5), (13.5, 10), (11, 13), (8.5, 10)], "c")
    save("ui/IconDeathResist", dr.outline("k"))
    fg = Img(24, 24)
    # pointing finger of the tutorial: index finger up over a closed fist
    fg.rect(9, 1, 12, 12, "f"); fg.rect(10, 1, 11, 2, "W")
    fg.rect(6, 10, 19, 19, "f")
    fg.rect(7, 9, 8, 10, "f")
    fg.rect(3, 12, 6, 16, "f")  # thumb
    fg.line(13, 12, 13, 14, "B"); fg.line(16, 12, 16, 14, "B")
    fg.line(7, 17, 18, 17, "B")
    fg.rect(18, 11, 19, 19, "B")
    fg.rect(7, 20, 18, 23, "c"); fg.rect(7, 20, 18, 20, "C")
    save("ui/Finger", fg.outline("k"))


def draw_all():
    extra_icons()
    status_icons()
    skill_icons()
    currency()
