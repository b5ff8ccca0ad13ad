#!/usr/bin/env python3
"""Composes a mock play-field frame from the art, as a .pxm, to judge how actors read on the backdrop.

usage: make_mockup.py BACKGROUND_TOP BACKGROUND_BOTTOM OUT.pxm   (names under content/art/backgrounds, no .pxm)
Convert the result with zr-pixelmap and look at it scaled up.
"""
import os
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")


def load(name):
    palette = {".": (0, 0, 0, 0)}
    rows = []
    with open(os.path.join(ART, name + ".pxm")) as f:
        lines = f.read().split("\n")
    i = 0
    while lines[i] not in ("", "---"):
        if not lines[i].startswith("//"):
            h = lines[i][2:]
            palette[lines[i][0]] = tuple(int(h[k:k + 2], 16) for k in range(0, len(h), 2)) + ((255,) if len(h) == 6 else ())
        i += 1
    rows = [l for l in lines[i + 1:] if l]
    return [[palette[c] for c in row] for row in rows]


def paste(canvas, img, x0, y0, alpha=1.0):
    for y, row in enumerate(img):
        for x, (r, g, b, a) in enumerate(row):
            cy, cx = y0 + y, x0 + x
            if 0 <= cy < len(canvas) and 0 <= cx < len(canvas[0]) and a:
                t = a / 255 * alpha
                R, G, B, _ = canvas[cy][cx]
                canvas[cy][cx] = (round(r * t + R * (1 - t)), round(g * t + G * (1 - t)), round(b * t + B * (1 - t)), 255)


def main():
    top, bottom, out = sys.argv[1:4]
    canvas = [[(0, 0, 0, 255)] * 90 for _ in range(200)]
    # The view is about 11 units wide at 9:16: 90 x 160 pixels; show the seam between two tiles in it.
    a, b = load("backgrounds/" + top), load("backgrounds/" + bottom)
    paste(canvas, a, 0, -100)
    paste(canvas, b, 0, 60)
    for x, y, al in ((8, 20, 0.5), (60, 100, 0.4)):
        paste(canvas, load("decorations/cloud"), x, y, al)
    for x, y in ((20, 40), (70, 70), (30, 140), (80, 10)):
        paste(canvas, load("decorations/snowflake"), x, y, 0.7)
    for y in (20, 45, 70):
        paste(canvas, load("coin"), 41, y)
    paste(canvas, load("jetpacks/basic_flying"), 36, 120)
    paste(canvas, load("characters/pilot"), 40, 118)
    paste(canvas, load("enemies/bird"), 6, 96)
    paste(canvas, load("enemies/drone"), 66, 60)
    paste(canvas, load("enemies/bat"), 14, 150)
    keys = {}
    chars = [chr(c) for c in range(33, 127) if chr(c) not in "./"]
    out_rows = []
    for row in canvas:
        line = ""
        for px in row:
            if px not in keys:
                if len(keys) >= len(chars):
                    px = min(keys, key=lambda k: sum((p - q) ** 2 for p, q in zip(k, px)))
                else:
                    keys[px] = chars[len(keys)]
            line += keys[px]
        out_rows.append(line)
    with open(out, "w") as f:
        for px, c in keys.items():
            f.write(f"{c} {px[0]:02x}{px[1]:02x}{px[2]:02x}\n")
        f.write("\n" + "\n".join(out_rows) + "\n")


if __name__ == "__main__":
    main()
