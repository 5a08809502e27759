import json, math, os

PALETTE = {
    "k": "#140f1a",  # outline
    "d": "#2a2233",  # deep shadow
    "D": "#3d3347",  # stone dark
    "s": "#5c5169",  # stone
    "S": "#8d839a",  # stone light
    "w": "#e6dcc8",  # bone
    "W": "#fff8e6",  # highlight
    "r": "#7a1c28",  # blood
    "R": "#d0343c",  # red
    "o": "#e8782c",  # ember
    "y": "#f6c443",  # gold
    "Y": "#fff09a",  # pale gold
    "b": "#5a3722",  # wood dark
    "B": "#93592f",  # wood
    "g": "#2c5530",  # moss
    "G": "#5ea444",  # green
    "l": "#b4e05a",  # venom
    "n": "#1f3466",  # deep blue
    "c": "#3f7fd0",  # blue
    "C": "#92d6f2",  # ice
    "p": "#46285f",  # violet dark
    "P": "#8c4fc6",  # violet
    "m": "#e06aa8",  # rose
    "f": "#e9b48e",  # skin
    "x": "#0a0812a0",  # soft shadow
    "q": "#d0343c66",  # red tint: boss marker, danger
    "v": "#92d6f280",  # ice tint: shield and frost overlays
    "z": "#140f1ab0",  # dimming cover
}


class Img:
    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.g = [[fill] * w for _ in range(h)]

    def copy(self):
        o = Img(self.w, self.h)
        o.g = [row[:] for row in self.g]
        return o

    def px(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.g[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.g[y][x]
        return "."

    def rect(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px(x, y, c)
        return self

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.px(x, y0, c); self.px(x, y1, c)
        for y in range(y0, y1 + 1):
            self.px(x0, y, c); self.px(x1, y, c)
        return self

    def ellipse(self, cx, cy, rx, ry, c, dark=None, light=None, shade=0.35):
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    col = c
                    if dark and dx * 0.5 + dy * 0.85 > shade:
                        col = dark
                    if light and dx * 0.6 + dy * 0.8 < -0.55 and dx * dx + dy * dy < 0.75:
                        col = light
                    self.g[y][x] = col
        return self

    def line(self, x0, y0, x1, y1, c, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / max(n, 1)
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for ox in range(width):
                for oy in range(width):
                    self.px(x + ox - (width - 1) / 2, y + oy - (width - 1) / 2, c)
        return self

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.px(x, y, c)
        return self

    def stamp(self, rows, ox, oy, keymap=None):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != " " and ch != ".":
                    self.px(ox + x, oy + y, keymap.get(ch, ch) if keymap else ch)
                elif ch == " ":
                    pass
        return self

    def outline(self, c="k", diag=False):
        src = [row[:] for row in self.g]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] != ".":
                    continue
                nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                if diag:
                    nb += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
                for dx, dy in nb:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and src[yy][xx] not in (".", c, "x"):
                        self.g[y][x] = c
                        break
        return self

    def mirror(self):
        # copies the left half onto the right half
        for y in range(self.h):
            for x in range(self.w // 2):
                self.g[y][self.w - 1 - x] = self.g[y][x]
        return self

    def flip_h(self):
        for row in self.g:
            row.reverse()
        return self

    def flip_v(self):
        self.g.reverse()
        return self

    def rot90(self):  # clockwise
        o = Img(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                o.g[x][self.h - 1 - y] = self.g[y][x]
        return o

    def shift(self, dx, dy):
        o = Img(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                c = self.g[y][x]
                if c != ".":
                    o.px(x + dx, y + dy, c)
        return o

    def paste(self, other, ox=0, oy=0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.g[y][x]
                if c != ".":
                    self.px(ox + x, oy + y, c)
        return self

    def recolor(self, mapping):
        o = self.copy()
        o.g = [[mapping.get(c, c) for c in row] for row in o.g]
        return o

    def shadow(self, cy=None, rx=None):
        # soft shadow ellipse under the figure, drawn beneath existing pixels
        cy = cy if cy is not None else self.h - 2
        rx = rx if rx is not None else self.w * 0.35
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - self.w / 2) / rx, (y + 0.5 - cy) / 1.6
                if dx * dx + dy * dy <= 1 and self.g[y][x] == ".":
                    self.g[y][x] = "x"
        return self

    def rows(self):
        return ["".join(r) for r in self.g]


OUT = {}


def save(name, img):
    OUT[name] = img


def write_all(root):
    for name, img in OUT.items():
        path = os.path.join(root, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write('{\n  "palette": "art/palettes/main",\n  "pixels": [\n')
            rows = img.rows()
            for i, r in enumerate(rows):
                f.write('    "' + r + '"' + ("," if i + 1 < len(rows) else "") + "\n")
            f.write("  ]\n}\n")
    pal = os.path.join(root, "palettes", "main.json")
    os.makedirs(os.path.dirname(pal), exist_ok=True)
    with open(pal, "w") as f:
        f.write('{\n  "colors": {\n')
        items = list(PALETTE.items())
        for i, (k, v) in enumerate(items):
            f.write('    "%s": "%s"%s\n' % (k, v, "," if i + 1 < len(items) else ""))
        f.write("  }\n}\n")
