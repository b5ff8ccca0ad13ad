#!/usr/bin/env python3
"""Writes the background tiles and chapter pictures as .pxm text into content/art.

Run once after changing it; the build only uses the committed .pxm files.
Tiles are 90 x 160 and every tile of a chapter starts and ends with the same sky band,
so any tile can sit on top of any other without a seam.
"""
import os
import random

W, H = 90, 160
EDGE_ROWS = 8  # rows at the top and bottom that are exactly the chapter's edge colour
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def lit(x, y, t):
    """Ordered dither: true where a pixel takes the second colour at mix t (0..1)."""
    return (BAYER[y % 4][x % 4] + 0.5) / 16.0 < t


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def bands(self, stops, blend=4):
        """Vertical sky: solid bands with a short dithered seam between neighbours.

        stops: [(first_row, colour), ...] in increasing row order."""
        for i, (row, colour) in enumerate(stops):
            end = stops[i + 1][0] if i + 1 < len(stops) else self.h
            for y in range(row, end):
                for x in range(self.w):
                    self.px[y][x] = colour
            if i > 0:
                prev = stops[i - 1][1]
                for k in range(blend):
                    y = row - blend // 2 + k
                    t = (k + 0.5) / blend
                    for x in range(self.w):
                        if 0 <= y < self.h:
                            self.px[y][x] = colour if lit(x, y, t) else prev

    def stamp(self, x0, y0, rows, keys):
        """Draws a small hand-drawn picture; '.' leaves the canvas as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.set(x0 + dx, y0 + dy, keys.get(ch, ch))

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.set(x, y, c)


def ridge_heights(points, w, rng, rough=1):
    """Per-column ridge height from control points [(x, y)], with a little rock roughness."""
    hs = []
    for x in range(w):
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            if xa <= x <= xb:
                t = (x - xa) / max(1, xb - xa)
                hs.append(round(ya + (yb - ya) * t))
                break
        else:
            hs.append(points[-1][1] if x > points[-1][0] else points[0][1])
    if rough:
        for x in range(1, w - 1):
            if rng.random() < 0.25:
                hs[x] += rng.choice((-1, 1)) * rough
    return hs


def slope_lit(points, x):
    """Faces that rise to the right catch the light (it comes from the upper left)."""
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        if xa <= x <= xb:
            return yb < ya
    return True


def mountains(cv, points, base, lit_c, shade_c, snow=None, snow_shade=None, snow_depth=6, rng=None, streaks=True):
    """A mountain range: lit and shaded faces, snow caps with a ragged lower edge."""
    rng = rng or random.Random(1)
    hs = ridge_heights(points, cv.w, rng)
    depth = [snow_depth + rng.choice((-1, 0, 0, 1, 2)) for _ in range(cv.w)]
    for x in range(cv.w):
        top = hs[x]
        bright = slope_lit(points, x)
        for y in range(max(0, top), min(cv.h, base)):
            c = lit_c if bright else shade_c
            if snow is not None:
                # Snow lies deeper on high peaks; low saddles stay bare.
                peak_height = base - top
                cap = depth[x] if peak_height > 14 else depth[x] // 3
                if y - top < cap:
                    c = snow if bright else snow_shade
                elif streaks and bright and (x % 5 == 2) and y - top < cap + 5 and rng.random() < 0.8:
                    c = snow_shade
            cv.set(x, y, c)
    return hs


def mist(cv, top, bottom, colour, under, rows_dither=6):
    """A bank of low cloud: solid in the middle, dithered into what lies above and below."""
    for y in range(top, bottom):
        for x in range(cv.w):
            k = y - top
            if k < rows_dither:
                # Rolling upper edge so the bank does not look ruled.
                wave = (x // 6) % 3
                if lit(x, y, (k + 1 - wave * 0.5) / rows_dither):
                    cv.set(x, y, colour)
            elif y >= bottom - rows_dither:
                t = (bottom - y) / rows_dither
                cv.set(x, y, colour if lit(x, y, t) else under)
            else:
                cv.set(x, y, colour)


def edges(cv, colour):
    """The shared band that lets any two tiles meet without a seam."""
    for y in list(range(EDGE_ROWS)) + list(range(cv.h - EDGE_ROWS, cv.h)):
        for x in range(cv.w):
            cv.px[y][x] = colour


PINE = ["..t..", ".ttt.", "..t..", ".ttt.", "tttTt", "..T.."]
PINE_SMALL = [".t.", "ttt", ".T."]


def write(path, palette, cv, comment):
    used = {c for row in cv.px for c in row}
    lines = ["// " + comment, "// Written by tools/art/make_backgrounds.py."]
    for key, value in palette.items():
        if key in used:
            lines.append(f"{key} {value}")
    lines.append("")
    lines += ["".join(row) for row in cv.px]
    full = os.path.join(ART, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write("\n".join(lines) + "\n")


# ---- Chapter 0: Frostpeak -------------------------------------------------------------------------------------------

FROST = {
    "a": "1f2c54",  # edge band: the chapter's night blue
    "b": "253566", "c": "2c3f78", "d": "344a86", "e": "3d5592",
    "p": "43477f", "q": "5d4f8a", "r": "84598a", "s": "a86a82", "u": "d8a070", "U": "f0c890",
    "m": "33477a", "M": "2a3a66", "f": "7487b4", "F": "5c6f9e",
    "n": "4a5e92", "N": "35456f", "w": "b4c4e0", "W": "8799c2",
    "h": "4f6396", "H": "3e5088",
    "t": "1c3346", "T": "142635",
    "R": "9c3a48", "Y": "b8903a", "G": "3a8a7a", "k": "171b30", "o": "6a4a3a",
    "i": "5690b0", "I": "41739a", "j": "88bcd0", "J": "2f5a82",
}


def frost_sky(stops_mid):
    cv = Canvas(W, H, "a")
    cv.bands([(0, "a")] + stops_mid)
    return cv


def frost_base(cv, rng, horizon, far_pts, near_pts, near_base=132):
    mountains(cv, far_pts, near_base, "m", "M", "f", "F", 5, rng, streaks=False)
    mountains(cv, near_pts, near_base, "n", "N", "w", "W", 7, rng)
    mist(cv, near_base - 10, near_base + 14, "h", "a")
    mist(cv, near_base + 8, H - EDGE_ROWS, "H", "a")


def ch0_l0_main():
    rng = random.Random(10)
    cv = frost_sky([(14, "b"), (32, "c"), (60, "d"), (84, "e")])
    # A valley composition: high peaks at the sides keep the flight line in the middle calm.
    far = [(0, 70), (10, 62), (22, 78), (34, 90), (46, 84), (58, 92), (70, 74), (80, 60), (89, 68)]
    near = [(0, 82), (8, 76), (18, 96), (28, 106), (40, 112), (52, 110), (62, 104), (72, 92), (82, 80), (89, 86)]
    frost_base(cv, rng, 84, far, near)
    for x, y in ((6, 104), (12, 108), (74, 100), (80, 104), (86, 98)):
        cv.stamp(x, y, PINE, {})
    for x, y in ((30, 118), (56, 116), (62, 119)):
        cv.stamp(x, y, PINE_SMALL, {})
    edges(cv, "a")
    return cv


def bunting(cv, x0, y0, x1, y1, sag, colours):
    """A rope of little flags sagging between two poles."""
    pts = []
    for x in range(x0, x1 + 1):
        t = (x - x0) / (x1 - x0)
        y = round(y0 + (y1 - y0) * t + sag * 4 * t * (1 - t))
        pts.append((x, y))
        cv.set(x, y, "k")
    for i, (x, y) in enumerate(pts[3:-3:6]):
        c = colours[i % len(colours)]
        cv.stamp(x - 1, y + 1, ["ccc", ".c.", ".c."][:2] if i % 2 else ["ccc", "cc.", "c.."], {"c": c})


def ch0_l0_transition():
    rng = random.Random(11)
    cv = frost_sky([(14, "b"), (34, "c"), (64, "d"), (88, "e")])
    far = [(0, 80), (14, 70), (30, 88), (45, 94), (60, 86), (76, 66), (89, 76)]
    # Two sentinel peaks with poles on top mark the gate into the range.
    near = [(0, 90), (10, 56), (20, 96), (34, 112), (45, 116), (56, 112), (70, 96), (80, 54), (89, 88)]
    frost_base(cv, rng, 90, far, near)
    for px, py in ((10, 56), (80, 54)):
        cv.rect(px, py - 14, px, py - 1, "k")
        cv.stamp(px + 1, py - 14, ["RRRR", "RRR.", "RR.."], {})
    bunting(cv, 10, 44, 80, 42, 22, ["R", "Y", "G", "w"])
    for x, y in ((28, 110), (62, 108)):
        cv.stamp(x, y, PINE, {})
    edges(cv, "a")
    return cv


def ch0_l1_main():
    # Blue hour: a frozen lake between ice spires.
    rng = random.Random(20)
    cv = frost_sky([(12, "b"), (26, "c"), (44, "d"), (66, "e")])
    far = [(0, 88), (16, 80), (30, 92), (48, 86), (64, 94), (78, 82), (89, 90)]
    mountains(cv, far, 120, "m", "M", "f", "F", 4, rng, streaks=False)
    # Ice spires: tall thin shards, lit on the left.
    for x, top, w in ((6, 52, 5), (13, 70, 4), (19, 84, 3), (70, 86, 3), (76, 66, 4), (83, 48, 5)):
        for y in range(top, 122):
            half = max(0, min(w, (y - top) // 4))
            for dx in range(-half, half + 1):
                c = "j" if dx < 0 else ("i" if dx == 0 else "I")
                if dx == half and half > 0:
                    c = "J"
                cv.set(x + dx, y, c)
    # The lake: flat ice with a reflected glint line.
    cv.rect(0, 120, W - 1, 128, "I")
    for x in range(0, W, 1):
        if (x // 3) % 4 == 0:
            cv.set(x, 122, "i")
        if (x // 5) % 3 == 1:
            cv.set(x, 125, "J")
    mist(cv, 126, H - EDGE_ROWS, "H", "a")
    edges(cv, "a")
    return cv


def ch0_l1_transition():
    # An arch of ice blocks spans the whole tile: a clear gate into the level.
    rng = random.Random(21)
    cv = frost_sky([(12, "b"), (26, "c"), (44, "d"), (66, "e")])
    far = [(0, 92), (20, 84), (40, 96), (60, 86), (89, 94)]
    mountains(cv, far, 124, "m", "M", "f", "F", 4, rng, streaks=False)
    cx, cy, r_out, r_in = 45, 112, 44, 34
    for y in range(cy - r_out, cy + 1):
        for x in range(W):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if r_in * r_in <= d2 <= r_out * r_out:
                # Block joints every few pixels along the arch.
                ang_band = (x - cx) * 7 // (abs(y - cy) + 8)
                c = "j" if d2 < (r_in + 2) ** 2 else ("i" if x < cx else "I")
                if d2 > (r_out - 2) ** 2:
                    c = "J"
                if ang_band % 3 == 0 and (x + y) % 2 == 0 and c != "J":
                    c = "I"
                cv.set(x, y, c)
    for x0 in (1, 79):
        cv.rect(x0, cy, x0 + 9, 124, "I")
        cv.rect(x0, cy, x0 + 1, 124, "j")
    mist(cv, 120, H - EDGE_ROWS, "H", "a")
    edges(cv, "a")
    return cv


def ch0_l2_main():
    # Dawn: warm light behind the summits.
    rng = random.Random(30)
    cv = frost_sky([(14, "b"), (28, "p"), (48, "q"), (70, "r"), (90, "s")])
    cv.disc(45, 104, 10, "u")
    cv.disc(45, 104, 7, "U")
    far = [(0, 86), (12, 76), (26, 96), (40, 100), (52, 98), (64, 92), (78, 72), (89, 80)]
    near = [(0, 96), (10, 90), (22, 108), (36, 118), (48, 116), (60, 112), (72, 100), (84, 88), (89, 94)]
    mountains(cv, far, 132, "m", "M", "f", "F", 5, rng, streaks=False)
    mountains(cv, near, 132, "n", "N", "w", "W", 7, rng)
    # Sunlit rims on the snow caps facing the sun.
    for x in range(W):
        for y in range(60, 132):
            if cv.get(x, y) in ("w", "f") and cv.get(x, y - 1) in ("s", "r", "q", "u", "U"):
                cv.set(x, y, "U" if abs(x - 45) < 24 else "u")
                break
    mist(cv, 122, 146, "h", "a")
    mist(cv, 140, H - EDGE_ROWS, "H", "a")
    edges(cv, "a")
    return cv


def ch0_l2_transition():
    # The summit gate: two posts of a wooden gate with a banner, first light behind it.
    rng = random.Random(31)
    cv = frost_sky([(14, "b"), (28, "p"), (48, "q"), (70, "r"), (92, "s")])
    cv.disc(45, 112, 12, "u")
    cv.disc(45, 112, 8, "U")
    near = [(0, 104), (14, 98), (30, 112), (45, 116), (60, 112), (76, 98), (89, 104)]
    mountains(cv, near, 134, "n", "N", "w", "W", 6, rng)
    for x in (18, 71):
        cv.rect(x, 60, x + 2, 108, "o")
        cv.rect(x, 60, x, 108, "k")
    cv.rect(12, 58, 78, 60, "o")
    cv.line(12, 58, 78, 58, "k")
    cv.rect(24, 64, 66, 72, "R")
    cv.line(24, 72, 66, 72, "k")
    for x in range(26, 65, 4):
        cv.set(x, 68, "Y")
        cv.set(x + 1, 68, "Y")
    cv.line(24, 61, 24, 64, "k")
    cv.line(66, 61, 66, 64, "k")
    mist(cv, 124, H - EDGE_ROWS, "H", "a")
    edges(cv, "a")
    return cv


def empty_tile():
    return Canvas(W, H, "a")


# ---- Chapter 1: Ember Canyon ----------------------------------------------------------------------------------------

EMBER = {
    "a": "2e141c",  # edge band: smoky maroon
    "b": "3a1a22", "c": "48202a", "d": "5a2830", "e": "6e3232",
    "m": "5e2a26", "M": "45201f", "n": "86402e", "N": "5e2c24", "l": "a85a3a", "L": "c2744a",
    "g": "d86a2a", "G": "f0a040", "y": "f8d070", "h": "4a2024",
    "k": "1e1014", "o": "6a4028", "O": "8a5a34", "s": "3a2a2a",
}


def canyon_walls(cv, rng, left, right, top, bottom):
    """Mesa walls at both sides: ragged strata, lit ledge tops, a few dark cracks."""
    for side, profile in (("L", left), ("R", right)):
        jitter = {}
        j = 0
        for y in range(top, bottom):
            if y % 3 == 0:
                j = rng.choice((-1, 0, 0, 1))
            jitter[y] = j
        for y in range(top, bottom):
            width = profile(y) + jitter[y] if profile(y) > 0 else 0
            above = profile(y - 1) + jitter.get(y - 1, 0) if y > top else 0
            for i in range(width):
                x = i if side == "L" else W - 1 - i
                strata = (y // 5) % 3
                if side == "L":
                    c = ("n", "N", "n")[strata]
                    if i >= width - 2:
                        c = "l"
                else:
                    c = ("N", "M", "N")[strata]
                    if i >= width - 2:
                        c = "m"
                # Ledge tops catch the glow from above.
                if i >= above - 1 and y > top:
                    c = "L" if side == "L" else "l"
                if y == top:
                    c = "L" if side == "L" else "l"
                cv.set(x, y, c)
        # Short dark cracks in the rock.
        for _ in range((bottom - top) // 6):
            y = rng.randrange(top + 4, bottom)
            width = profile(y)
            if width < 6:
                continue
            i = rng.randrange(1, width - 4)
            for k in range(rng.randrange(2, 4)):
                x = i + k if side == "L" else W - 1 - i - k
                cv.set(x, y + (k // 2), "M" if side == "L" else "k")


def lava_glow(cv, top, bottom):
    cv.bands([(0, cv.get(0, 0))], 0) if False else None
    for y in range(top, bottom):
        t = (y - top) / (bottom - top)
        for x in range(W):
            if lit(x, y, t * 0.9):
                cv.set(x, y, "e" if t < 0.5 else "g")
    for x in range(W):
        if (x // 4) % 3 == 0:
            cv.set(x, bottom, "G")
            cv.set(x, bottom - 1, "y" if (x // 4) % 6 == 0 else "g")


def ember_sky(stops):
    cv = Canvas(W, H, "a")
    cv.bands([(0, "a")] + stops)
    return cv


def mesa_profile(steps):
    def profile(y):
        w = 0
        for y0, width in steps:
            if y >= y0:
                w = width
        return w
    return profile


def ch1_l0_main():
    rng = random.Random(40)
    cv = ember_sky([(14, "b"), (36, "c"), (70, "d"), (104, "e")])
    # Distant mesa silhouettes.
    mountains(cv, [(0, 96), (14, 96), (16, 88), (30, 88), (32, 100), (56, 100), (58, 84), (74, 84), (76, 98), (89, 98)],
              126, "m", "M", rng=rng)
    lava_glow(cv, 112, 132)
    canyon_walls(cv, rng, mesa_profile([(40, 10), (58, 16), (90, 22), (120, 26)]),
                 mesa_profile([(52, 8), (70, 14), (100, 20), (124, 24)]), 40, 140)
    mist(cv, 134, H - EDGE_ROWS, "h", "a")
    edges(cv, "a")
    return cv


def ch1_l0_transition():
    # A natural rock arch frames the entry into the canyon.
    rng = random.Random(41)
    cv = ember_sky([(14, "b"), (36, "c"), (70, "d"), (104, "e")])
    lava_glow(cv, 112, 132)
    cx, cy = 45, 100
    for y in range(40, 136):
        for x in range(W):
            dx, dy = (x - cx) / 38.0, (y - cy) / 48.0
            outside = dx * dx + dy * dy > 1.0
            legs = abs(x - cx) > 30
            if (outside and y < cy + 10 and y > 44 - (abs(x - cx) // 6)) or (legs and y >= cy):
                strata = (y // 6) % 2 == 0
                c = "n" if strata else "N"
                if x < cx and (dx * dx + dy * dy) < 1.15 and y < cy:
                    c = "l"
                if y % 6 == 0:
                    c = "L" if x < cx else "n"
                cv.set(x, y, c)
    mist(cv, 132, H - EDGE_ROWS, "h", "a")
    edges(cv, "a")
    return cv


def ch1_l1_main():
    # Deeper: a lava fall pours down the right wall; the air glows.
    rng = random.Random(50)
    cv = ember_sky([(14, "b"), (30, "c"), (56, "d"), (88, "e")])
    lava_glow(cv, 104, 130)
    canyon_walls(cv, rng, mesa_profile([(30, 14), (60, 20), (96, 28), (124, 32)]),
                 mesa_profile([(36, 18), (66, 24), (100, 30), (126, 34)]), 30, 140)
    # The fall pours out of a cave mouth in the right wall and runs down its face.
    cv.rect(W - 27, 62, W - 21, 66, "k")
    for y in range(66, 132):
        wobble = (y // 5) % 2
        for x in range(W - 27 - wobble, W - 21 - wobble):
            cv.set(x, y, "G" if x < W - 24 - wobble else "g")
        if y % 9 == 0:
            cv.set(W - 25 - wobble, y, "y")
    for x in range(W - 30, W - 17):
        cv.set(x, 131, "y" if x % 2 else "G")
    mist(cv, 132, H - EDGE_ROWS, "h", "a")
    edges(cv, "a")
    return cv


def ch1_l1_transition():
    # A rope bridge strung across the canyon above the glow.
    rng = random.Random(51)
    cv = ember_sky([(14, "b"), (30, "c"), (56, "d"), (88, "e")])
    lava_glow(cv, 104, 130)
    canyon_walls(cv, rng, mesa_profile([(60, 18), (90, 24)]), mesa_profile([(60, 18), (90, 24)]), 60, 140)
    for x in range(17, W - 17):
        t = (x - 17) / (W - 34)
        y = round(62 + 10 * 4 * t * (1 - t))
        cv.set(x, y - 6, "o")
        cv.set(x, y, "O")
        cv.set(x, y + 1, "k")
        if x % 3 == 0:
            cv.line(x, y - 6, x, y, "o")
            cv.set(x, y, "l")
    for x in (17, W - 18):
        cv.rect(x, 54, x + 1, 62, "k")
    mist(cv, 132, H - EDGE_ROWS, "h", "a")
    edges(cv, "a")
    return cv


# ---- Chapter pictures for the menu (32 x 32) ------------------------------------------------------------------------

def framed(cv, frame):
    for x in range(cv.w):
        cv.set(x, 0, frame)
        cv.set(x, cv.h - 1, frame)
    for y in range(cv.h):
        cv.set(0, y, frame)
        cv.set(cv.w - 1, y, frame)


def chapter0():
    rng = random.Random(60)
    cv = Canvas(32, 32, "a")
    cv.bands([(0, "a"), (8, "c"), (16, "e")], 2)
    cv.disc(23, 7, 3, "w")
    cv.set(22, 6, "j")
    mountains(cv, [(0, 20), (8, 10), (16, 22), (24, 13), (31, 20)], 32, "n", "N", "w", "W", 4, rng, streaks=False)
    mist(cv, 26, 32, "h", "h", 3)
    cv.stamp(3, 22, PINE_SMALL, {})
    cv.stamp(27, 23, PINE_SMALL, {})
    for x, y in ((4, 4), (13, 3), (29, 12)):
        cv.set(x, y, "j")
    framed(cv, "k")
    return cv


def chapter1():
    rng = random.Random(61)
    cv = Canvas(32, 32, "a")
    cv.bands([(0, "a"), (8, "c"), (16, "e")], 2)
    mountains(cv, [(0, 14), (9, 14), (10, 18), (22, 18), (23, 11), (31, 11)], 32, "n", "N", rng=rng)
    for y in range(22, 31):
        for x in range(1, 31):
            if lit(x, y, (y - 22) / 8):
                cv.set(x, y, "g")
    cv.rect(1, 29, 30, 30, "G")
    for x in range(2, 30, 5):
        cv.set(x, 28, "y")
    framed(cv, "k")
    return cv


def announced():
    cv = Canvas(32, 32, "b")
    cv.bands([(0, "a"), (16, "b")], 2)
    lock = [
        "....kkkkkk....",
        "...kWWWWWWk...",
        "..kWkkkkkkWk..",
        "..kWk....kWk..",
        "..kWk....kWk..",
        ".kkkkkkkkkkkk.",
        ".kYYYYYYYYYYk.",
        ".kYuuuuuuuuYk.",
        ".kYuuukkuuuYk.",
        ".kYuuukkuuuYk.",
        ".kYuuuukuuuYk.",
        ".kYuuuukuuuYk.",
        ".kYuuuuuuuuYk.",
        ".kYYYYYYYYYYk.",
        "..kkkkkkkkkk..",
    ]
    cv.stamp(9, 8, lock, {})
    framed(cv, "k")
    return cv


def main():
    # The empty tile is tinted with the level's colour, so it is white.
    write("backgrounds/empty.pxm", {"a": "ffffff"}, empty_tile(), "Plain white tile, tinted with the level colour in the game.")
    write("backgrounds/ch0_l0_transition.pxm", FROST, ch0_l0_transition(), "Frostpeak, level 1 gate: flags strung between two sentinel peaks.")
    write("backgrounds/ch0_l0_main.pxm", FROST, ch0_l0_main(), "Frostpeak, level 1: snowy range at night.")
    write("backgrounds/ch0_l1_transition.pxm", FROST, ch0_l1_transition(), "Frostpeak, level 2 gate: an arch of ice.")
    write("backgrounds/ch0_l1_main.pxm", FROST, ch0_l1_main(), "Frostpeak, level 2: frozen lake and ice spires at blue hour.")
    write("backgrounds/ch0_l2_transition.pxm", FROST, ch0_l2_transition(), "Frostpeak, level 3 gate: the summit gate at first light.")
    write("backgrounds/ch0_l2_main.pxm", FROST, ch0_l2_main(), "Frostpeak, level 3: peaks at dawn.")
    write("backgrounds/ch1_l0_transition.pxm", EMBER, ch1_l0_transition(), "Ember Canyon, level 1 gate: a rock arch.")
    write("backgrounds/ch1_l0_main.pxm", EMBER, ch1_l0_main(), "Ember Canyon, level 1: mesa walls over a lava glow.")
    write("backgrounds/ch1_l1_transition.pxm", EMBER, ch1_l1_transition(), "Ember Canyon, level 2 gate: a rope bridge.")
    write("backgrounds/ch1_l1_main.pxm", EMBER, ch1_l1_main(), "Ember Canyon, level 2: a lava fall in the deep canyon.")
    write("chapters/ch0.pxm", FROST, chapter0(), "Menu picture for Frostpeak.")
    write("chapters/ch1.pxm", EMBER, chapter1(), "Menu picture for Ember Canyon.")
    write("chapters/announced.pxm", {**FROST, "u": "8a7a5a", "Y": "b8903a"}, announced(), "Menu picture for a chapter still to come.")


if __name__ == "__main__":
    main()
