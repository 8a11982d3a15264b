#!/usr/bin/env python3
"""Draws the installed page's icons from the program's own (windows/make_icon.py).

icon-192.png and icon-512.png are the tile as Windows shows it. icon-maskable-512.png is for
launchers that cut icons to a circle or a squircle: the tile's colour fills the whole square and
the drawing keeps within the central circle of 40 % radius, the part every such mask leaves
(the factory's lower corners are the drawing's farthest points). 2 x 2 samples a pixel are
smooth enough at these sizes and keep the build quick; the output is the same bytes on every run.
Usage: python3 make_icons.py OUTPUT_DIR
"""

import runpy
import sys
import types
from pathlib import Path

ICON_SCRIPT = Path(__file__).resolve().parents[2] / "windows" / "make_icon.py"
SAFE_MARGIN = 0.14
SAMPLES = 2


def load_icon_module():
    """The drawing of windows/make_icon.py, its functions and colours by name."""
    return types.SimpleNamespace(**runpy.run_path(str(ICON_SCRIPT)))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 make_icons.py OUTPUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    icon = load_icon_module()

    def maskable(x, y):
        inner = 1 - 2 * SAFE_MARGIN
        colour = icon.colour_at((x - SAFE_MARGIN) / inner, (y - SAFE_MARGIN) / inner)
        return colour or icon.TILE

    for name, size, colour_of in (
        ("icon-192.png", 192, icon.colour_at),
        ("icon-512.png", 512, icon.colour_at),
        ("icon-maskable-512.png", 512, maskable),
    ):
        (out / name).write_bytes(icon.png_entry(icon.render(size, colour_of, SAMPLES)))


if __name__ == "__main__":
    main()
