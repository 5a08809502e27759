"""Draws every picture of data/art from the shape code in this folder and writes the grids,
the palette and data/art/README.md. The grids are the game's data; this is how they were drawn.

    python3 tools/art_src/make.py [data/art]

Pictures this script does not draw are left alone and listed, so hand-drawn art survives.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib  # noqa: E402

for module in ["monsters", "bosses", "items", "hazards", "weapons", "robes", "icons", "ui", "effects"]:
    __import__(module).draw_all()

here = os.path.dirname(os.path.abspath(__file__))
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "art")
lib.write_all(root)

import readme  # noqa: E402

readme.write(os.path.join(root, "README.md"), list(lib.OUT.keys()), lib.PALETTE)
others = []
for folder, _, files in os.walk(root):
    for f in files:
        if f.endswith(".json"):
            name = os.path.relpath(os.path.join(folder, f), root)[:-5]
            if name not in lib.OUT and not name.startswith("palettes"):
                others.append(name)
print(len(lib.OUT), "pictures drawn")
if others:
    print("not drawn here (add them to the names file by hand):", ", ".join(sorted(others)))
