#!/usr/bin/env python3
"""Draws the three built-in skins (Alu, Fa, KekUveg) into resources/skins/<folder>/.

Standard library only, plus ImageMagick's `convert` for the one JPEG. Run it from anywhere:
    python3 tools/skinart/make_skins.py
The outputs are committed; the build only packs them.

Border images are nine-slice images whose edge slices are uniform along their length, so
stretching and tiling them look alike. The centre slice is not drawn (fill, gradient and
pattern show there), so whatever must cover an area lies in the edge slices.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import (Img, PeriodicNoise, clamp, coverage, from_wincolor, mix, rgb,  # noqa: E402
                    sd_round_rect, sd_segment, wincolor, with_alpha)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKINS = os.path.join(ROOT, "resources", "skins")

WHITE, BLACK = rgb(255, 255, 255), rgb(0, 0, 0)
CLEAR = (0.0, 0.0, 0.0, 0.0)


# --- drawing helpers --------------------------------------------------------------------

def pick_edge(colors, px, py, w, h):
    """colors: one colour, or a dict t/l/b/r choosing by the nearest edge (bevel)."""
    if not isinstance(colors, dict):
        return colors
    best = min((py, "t"), (px, "l"), (h - py, "b"), (w - px, "r"))
    return colors.get(best[1])


def stroke(img, inset, radius, colors, width=1.0):
    """A line of the given width along a rounded rectangle inset from the image edge."""
    w, h = img.w, img.h
    half = width / 2.0
    x0 = y0 = inset + half
    x1, y1 = w - inset - half, h - inset - half

    def fn(px, py):
        cov = coverage(abs(sd_round_rect(px, py, x0, y0, x1, y1, radius)) - half)
        if cov <= 0.0:
            return None
        c = pick_edge(colors, px, py, w, h)
        if c is None:
            return None
        return (c[0], c[1], c[2], c[3] * cov)
    img.paint(fn)


def fill_round(img, inset, radius, color, x1=None, y1=None):
    w, h = img.w, img.h
    xe = w - inset if x1 is None else x1
    ye = h - inset if y1 is None else y1

    def fn(px, py):
        cov = coverage(sd_round_rect(px, py, inset, inset, xe, ye, radius))
        if cov <= 0.0:
            return None
        c = color(px, py) if callable(color) else color
        if c is None:
            return None
        return (c[0], c[1], c[2], c[3] * cov)
    img.paint(fn)


def hstack(images):
    out = Img(sum(i.w for i in images), max(i.h for i in images))
    x = 0
    for i in images:
        out.draw(i, x, 0)
        x += i.w
    return out


def nine(margin, draw, states=1, size=None):
    """A nine-slice border image: states side by side, each (2 margin + 2) square."""
    n = size or 2 * margin + 2
    parts = []
    for s in range(states):
        img = Img(n, n)
        draw(img, s)
        parts.append(img)
    return hstack(parts)


def vgrad(c1, c2, y0, y1):
    """Colour function: vertical blend from c1 at y0 to c2 at y1."""
    def fn(_px, py):
        return mix(c1, c2, clamp((py - y0) / float(y1 - y0)))
    return fn


def glyph_x(img, cx, cy, arm, width, color):
    """A diagonal cross, anti-aliased."""
    half = width / 2.0

    def fn(px, py):
        d = min(sd_segment(px, py, cx - arm, cy - arm, cx + arm, cy + arm),
                sd_segment(px, py, cx - arm, cy + arm, cx + arm, cy - arm)) - half
        cov = coverage(d)
        return None if cov <= 0.0 else (color[0], color[1], color[2], color[3] * cov)
    img.paint(fn)


def close_button(faces, side=18, k=2):
    """Normal, hot and pressed close buttons side by side, square, drawn at k times their
    size so that the painter, which fits them into a square of TITLEHEIGHT - 6 pixels, shrinks
    them crisply at 100 % and shows them 1:1 at 200 %.

    faces: three dicts with top/bottom (face gradient), edge (outline), glyph, and optional
    inner (bevel line), gloss (alpha of a highlight over the upper half) and shadow (glyph drop)."""
    n = side * k
    radius = 3.5 * k
    parts = []
    for i, f in enumerate(faces):
        img = Img(n, n)
        fill_round(img, 0.5 * k, radius, vgrad(f["top"], f["bottom"], 0, n))
        if f.get("gloss"):
            g = f["gloss"]
            fill_round(img, 1.5 * k, radius - k,
                       lambda px, py, g=g: with_alpha(WHITE, g * (1 - py / (n * 0.5))), y1=n * 0.5)
        stroke(img, 0.0, radius - 0.5 * k, f["edge"], width=k)
        if f.get("inner"):
            stroke(img, k, radius - 1.5 * k, f["inner"], width=k)
        off = 0.5 * k if i == 2 else 0.0
        arm, width = 4.0 * k, 1.9 * k
        if f.get("shadow"):
            glyph_x(img, n / 2.0 + off, n / 2.0 + k + off, arm, width, f["shadow"])
        glyph_x(img, n / 2.0 + off, n / 2.0 + off, arm, width, f["glyph"])
        parts.append(img)
    return hstack(parts)


def check_glyph(color, size=18):
    img = Img(size, size)
    half = 1.1

    def fn(px, py):
        d = min(sd_segment(px, py, 4.5, 9.5, 7.5, 12.5), sd_segment(px, py, 7.5, 12.5, 13.5, 5.5)) - half
        cov = coverage(d)
        return None if cov <= 0.0 else with_alpha(color, color[3] * cov)
    img.paint(fn)
    return img


def radio_glyph(color, size=18):
    img = Img(size, size)
    fill_round(img, 6.0, 3.0, color)
    return img


def mark_shapes(folder, check_width, dot_radius):
    """CHECK.PNG and RADIO.PNG: the shapes of the check mark and the radio dot, white on clear,
    32 pixels square for a 16-pixel mark (crisp at 200 %). The engine uses only their alpha and
    paints them in the text colour of whatever they lie on, so they read on every state."""
    size, k = 32, 32 / 18.0

    def check(px, py):
        x, y = px / k, py / k
        d = min(sd_segment(x, y, 4.5, 9.5, 7.5, 12.5), sd_segment(x, y, 7.5, 12.5, 13.5, 5.5))
        cov = coverage((d - check_width / 2.0) * k)
        return None if cov <= 0.0 else with_alpha(WHITE, cov)

    glyph = Img(size, size)
    glyph.paint(check)
    glyph.save_png(os.path.join(folder, "CHECK.PNG"))
    dot = Img(size, size)
    fill_round(dot, size / 2.0 - dot_radius, dot_radius, WHITE)
    dot.save_png(os.path.join(folder, "RADIO.PNG"))


def master_sheet(close_img, title_color, glyph_color):
    """The title-bar glyph sheet: the close button states over the title colour, then a
    check mark and a radio dot, all on the title colour (the sheet is a plain BMP)."""
    btn = close_img.downsampled(2).flattened(title_color)
    sheet = Img(btn.w + 36, btn.h, title_color)
    sheet.draw(btn, 0, 0)
    for j, g in enumerate((check_glyph(glyph_color), radio_glyph(glyph_color))):
        sheet.draw(g.flattened(title_color), btn.w + 18 * j, 0)
    return sheet


def shadow_frame(width, strength=0.40, sigma=(3.0, 4.5, 6.0)):
    """Soft drop shadow around a window: corners `width` wide, centre (the window) clear.

    The shadow is full at the window's edge and fades outwards, faster above the window
    than beside it and slowest below it (sigma: top, sides, bottom), so it reads as cast
    downwards while every slice still meets its neighbours without a seam."""
    n = 2 * width + 2
    top, side, bottom = sigma

    def q(d, s):
        return math.exp(-(d / s) ** 2) if d > 0 else 1.0

    img = Img(n, n)
    for y in range(n):
        for x in range(n):
            px, py = x + 0.5, y + 0.5
            fx = q(width - px, side) if px < width else q(px - (n - width), side)
            fy = q(width - py, top) if py < width else q(py - (n - width), bottom)
            if width <= px <= n - width and width <= py <= n - width:
                continue
            a = strength * fx * fy
            if a > 0.004:
                img.put(x, y, (0.04, 0.06, 0.09, a))
    return img


def brushed_metal(w=160, h=40, seed=7):
    """Horizontal brushing as a light/dark overlay (grey+alpha), tiling both ways."""
    rnd = random.Random(seed)
    streak = PeriodicNoise(5, h, seed)
    img = Img(w, h)
    rows = [rnd.gauss(0.0, 1.0) for _ in range(h)]
    for y in range(h):
        for x in range(w):
            u = x / float(w)
            v = 0.55 * rows[y] + 1.6 * (streak(u * 5, y) - 0.5) + rnd.gauss(0.0, 0.35)
            a = clamp(abs(v) * 0.05, 0.0, 0.16)
            a = round(a * 64) / 64.0
            img.put(x, y, (1.0, 1.0, 1.0, a) if v > 0 else (0.0, 0.0, 0.0, a))
    return img


def smoothstep(a, b, x):
    t = clamp((x - a) / (b - a))
    return t * t * (3 - 2 * t)


def wood_texture(w, h, light, dark, target, seed=11, rings=6):
    """Seamless plank of wood, grain running left to right; mean colour pulled to target."""
    warp = PeriodicNoise(2, 3, seed)
    warp2 = PeriodicNoise(5, 7, seed + 1)
    fibre = PeriodicNoise(4, 110, seed + 2)
    fine = PeriodicNoise(40, 128, seed + 3)
    tone = PeriodicNoise(3, 2, seed + 4)
    vals = []
    for y in range(h):
        v = y / float(h)
        for x in range(w):
            u = x / float(w)
            t = v * rings + 1.1 * warp(u * 2, v * 3) + 0.35 * warp2(u * 5, v * 7)
            f = t - math.floor(t)
            # early wood darkens slowly towards the late-wood line, which ends sharply
            band = smoothstep(0.30, 0.78, f) * (1.0 - smoothstep(0.80, 0.86, f))
            s = (0.52 * band + 0.26 * fibre(u * 4, v * 110) + 0.10 * fine(u * 40, v * 128)
                 + 0.12 * tone(u * 3, v * 2))
            vals.append(clamp(s))
    cols = [mix(light, dark, s) for s in vals]
    n = float(len(cols))
    mean = [sum(c[i] for c in cols) / n for i in range(3)]
    shift = [target[i] - mean[i] for i in range(3)]
    img = Img(w, h)
    for i, c in enumerate(cols):
        img.px[i * 4:i * 4 + 4] = (clamp(c[0] + shift[0]), clamp(c[1] + shift[1]), clamp(c[2] + shift[2]), 1.0)
    return img


# --- options ----------------------------------------------------------------------------

def col(c):
    """Colour tuple (0..1) to the decimal Windows value."""
    return wincolor(*(int(round(c[i] * 255)) for i in range(3)))


def grad(c1, c2, direction=0):
    a = c1 if isinstance(c1, int) else col(c1)
    b = c2 if isinstance(c2, int) else col(c2)
    return "%d;%d;%d" % (a, b, direction)


def write_options(folder, sections):
    lines = []
    for name, keys in sections:
        lines.append("[%s]" % name)
        for k, v in keys:
            lines.append("%s=%s" % (k, col(v) if isinstance(v, tuple) else v))
        lines.append("")
    with open(os.path.join(folder, "Options.dat"), "wb") as f:
        f.write("\r\n".join(lines).encode("ascii"))


def write_jpeg(img, path, quality):
    fd, tmp = tempfile.mkstemp(suffix=".ppm")
    os.close(fd)
    try:
        img.save_ppm(tmp)
        subprocess.run(["convert", tmp, "-strip", "-sampling-factor", "2x2", "-quality", str(quality),
                        "JPEG:" + path], check=True)
    finally:
        os.remove(tmp)


def clean(folder):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))


# --- common border images ---------------------------------------------------------------

def frame_border(m, outer, hi, inner):
    """Window frame: dark outline, a highlight inside it, a dark line at the client edge."""
    def draw(img, _s):
        stroke(img, 0, 0, outer)
        stroke(img, 1, 0, hi)
        stroke(img, m - 1, 0, inner)
    return nine(m, draw)


def line_border(m, colors, inset=0, radius=0.0):
    return nine(m, lambda img, _s: stroke(img, inset, radius, colors))


def button_border(normal, hot, pressed):
    """Three states; each argument: (outline, inner bevel colours)."""
    def draw(img, s):
        outline, inner = (normal, hot, pressed)[s]
        stroke(img, 0, 2.5, outline)
        stroke(img, 1, 1.5, inner)
    return nine(4, draw, 3)


def cell_border(m, lines, focus, glow, before=None):
    """Two states: the plain cell lines; the hot one (hover, focus) framed in the focus colour."""
    def draw(img, st):
        if before:
            before(img)
        if st == 0:
            stroke(img, 0, 0, lines)
        else:
            stroke(img, 0, 0, focus)
            stroke(img, 1, 0, glow)
    return nine(m, draw, 2)


def menuitem_border(edge, inner):
    """Normal state clear; hot state a rounded frame around the highlight."""
    def draw(img, s):
        if s == 1:
            stroke(img, 0, 2.5, edge)
            stroke(img, 1, 1.5, inner)
    return nine(3, draw, 2)


# --- Alu --------------------------------------------------------------------------------

def make_alu():
    folder = os.path.join(SKINS, "Alu")
    clean(folder)
    form_c = from_wincolor(10196108)
    title_top, title_bot = rgb(238, 240, 243), rgb(178, 185, 193)
    blue_dark = from_wincolor(5124104)
    blue_light = from_wincolor(13143628)
    hot_blue = rgb(48, 108, 170)

    close = close_button([
        dict(top=rgb(246, 247, 249), bottom=rgb(196, 202, 209), edge=rgb(104, 111, 120, 0.95),
             inner=with_alpha(WHITE, 0.7), glyph=rgb(38, 43, 50)),
        dict(top=rgb(240, 112, 92), bottom=rgb(196, 42, 30), edge=rgb(128, 24, 16),
             inner=rgb(255, 190, 180, 0.6), glyph=WHITE, shadow=rgb(90, 10, 5, 0.5)),
        dict(top=rgb(160, 30, 20), bottom=rgb(198, 56, 40), edge=rgb(100, 16, 10),
             inner=rgb(0, 0, 0, 0.25), glyph=rgb(255, 230, 226)),
    ])
    close.save_png(os.path.join(folder, "CLOSE.PNG"))
    master_sheet(close, mix(title_top, title_bot, 0.5), rgb(30, 34, 40)).save_bmp(os.path.join(folder, "MASTER.BMP"))
    mark_shapes(folder, check_width=2.4, dot_radius=6.0)
    shadow_frame(12).save_png(os.path.join(folder, "XB.PNG"))
    brushed_metal().save_png(os.path.join(folder, "BRUSHED.PNG"), grey=True)

    frame_border(4, rgb(58, 64, 72), with_alpha(WHITE, 0.55), rgb(92, 99, 108, 0.9)).save_png(
        os.path.join(folder, "FRAME.PNG"))
    line_border(3, {"t": with_alpha(WHITE, 0.8), "b": rgb(92, 99, 108)}).save_png(
        os.path.join(folder, "TITLE.PNG"))

    def panel(img, _s):
        stroke(img, 0, 5.5, {"t": rgb(80, 88, 97, 0.55), "l": rgb(80, 88, 97, 0.55),
                             "b": rgb(255, 255, 255, 0.45), "r": rgb(255, 255, 255, 0.45)})
        stroke(img, 1, 4.5, {"t": rgb(255, 255, 255, 0.55), "l": rgb(255, 255, 255, 0.55),
                             "b": rgb(80, 88, 97, 0.35), "r": rgb(80, 88, 97, 0.35)})
    nine(6, panel).save_png(os.path.join(folder, "PANEL.PNG"))

    cell_border(2, {"t": with_alpha(WHITE, 0.95), "l": rgb(166, 172, 180), "r": rgb(166, 172, 180),
                    "b": rgb(140, 147, 156)},
                rgb(58, 122, 196), rgb(120, 180, 240, 0.55)).save_png(os.path.join(folder, "CELL.PNG"))

    def today(img, _s):
        stroke(img, 0, 0, rgb(6, 28, 58))
        stroke(img, 1, 0, {"t": rgb(150, 196, 240, 0.75), "l": rgb(150, 196, 240, 0.45),
                           "r": rgb(150, 196, 240, 0.45), "b": rgb(190, 220, 250, 0.6)})
    nine(3, today).save_png(os.path.join(folder, "TODAY.PNG"))

    line_border(3, {"t": rgb(110, 117, 126), "l": rgb(110, 117, 126), "r": rgb(110, 117, 126),
                    "b": rgb(110, 117, 126)}).save_png(os.path.join(folder, "MENU.PNG"))
    menuitem_border(rgb(28, 74, 128), {"t": rgb(255, 255, 255, 0.35), "l": None, "r": None,
                                       "b": None}).save_png(os.path.join(folder, "MENUITEM.PNG"))
    button_border(
        (rgb(100, 107, 116), {"t": with_alpha(WHITE, 0.85), "l": with_alpha(WHITE, 0.5),
                              "r": rgb(0, 0, 0, 0.06), "b": rgb(0, 0, 0, 0.1)}),
        (rgb(40, 96, 158), {"t": rgb(196, 226, 255, 0.95), "l": rgb(160, 205, 250, 0.8),
                            "r": rgb(160, 205, 250, 0.8), "b": rgb(160, 205, 250, 0.8)}),
        (rgb(70, 76, 84), {"t": rgb(0, 0, 0, 0.2), "l": rgb(0, 0, 0, 0.12), "r": None,
                           "b": with_alpha(WHITE, 0.3)}),
    ).save_png(os.path.join(folder, "BUTTON.PNG"))

    def edit(img, _s):
        stroke(img, 0, 0, rgb(122, 129, 138))
        stroke(img, 1, 0, {"t": rgb(0, 0, 0, 0.1), "l": rgb(0, 0, 0, 0.05), "r": None, "b": None})
    nine(2, edit).save_png(os.path.join(folder, "EDIT.PNG"))
    line_border(2, rgb(98, 104, 112)).save_png(os.path.join(folder, "HINT.PNG"))

    metal = rgb(236, 238, 241)
    dark_text = rgb(16, 20, 26)
    write_options(folder, [
        ("GLOBALINFO", [
            ("VERSION", "7.40"), ("MASTERBITMAP", "MASTER.BMP"), ("COLOR", 13353918),
            ("FONTCOLOR", dark_text), ("TITLEHEIGHT", 24), ("BORDERWIDTH", 4),
            ("CLOSEBUTTON", "CLOSE.PNG"), ("CLOSEBUTTONSTATES", 3),
            ("EXBORDER", "XB.PNG"), ("EXBORDERWIDTH", 12)]),
        ("FORM", [
            ("COLOR", 10196108), ("FONTCOLOR", dark_text), ("HOTCOLOR", 10196108),
            ("HOTFONTCOLOR", dark_text), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(rgb(176, 183, 190), rgb(126, 134, 142))), ("GRADIENTPERCENT", 70),
            ("PATTERN", "BRUSHED.PNG"), ("IMAGEPERCENT", 100),
            ("BORDERSMASK", "FRAME.PNG"), ("BORDERMARGIN", 4)]),
        ("FORMTITLE", [
            ("COLOR", mix(title_top, title_bot, 0.5)), ("FONTCOLOR", rgb(92, 98, 106)),
            ("HOTCOLOR", mix(title_top, title_bot, 0.5)), ("HOTFONTCOLOR", dark_text),
            ("TRANSPARENCY", 0), ("GRADIENTDATA", grad(title_top, title_bot)), ("GRADIENTPERCENT", 100),
            ("PATTERN", "BRUSHED.PNG"), ("IMAGEPERCENT", 100),
            ("BORDERSMASK", "TITLE.PNG"), ("BORDERMARGIN", 3)]),
        ("DIALOG", [
            ("PARENTCLASS", "FORM"), ("COLOR", 13353918),
            ("GRADIENTDATA", grad(rgb(222, 226, 231), rgb(184, 190, 198))), ("GRADIENTPERCENT", 100)]),
        ("PANEL", [
            ("COLOR", 13223103), ("FONTCOLOR", dark_text), ("HOTCOLOR", 13223103),
            ("HOTFONTCOLOR", dark_text), ("TRANSPARENCY", 100),
            ("BORDERSMASK", "PANEL.PNG"), ("BORDERMARGIN", 6)]),
        ("PANEL_LOW", [("PARENTCLASS", "PANEL")]),
        ("GROUPBOX", [("PARENTCLASS", "PANEL")]),
        ("BUTTON_BIG", [
            ("COLOR", 13143628), ("FONTCOLOR", WHITE), ("HOTCOLOR", 13143628), ("HOTFONTCOLOR", WHITE),
            ("TRANSPARENCY", 0), ("GRADIENTDATA", grad(5124104, 13143628)), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "TODAY.PNG"), ("BORDERMARGIN", 3)]),
        ("TABLEFT", [
            ("COLOR", 13223103), ("FONTCOLOR", BLACK), ("HOTCOLOR", rgb(226, 236, 247)),
            ("HOTFONTCOLOR", BLACK), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(16777215, 13223103)), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "CELL.PNG"), ("BORDERMARGIN", 2), ("STATES", 2)]),
        ("TABRIGHT", [("PARENTCLASS", "TABLEFT")]),
        # The lesson going on now and the next one, drawn in COLOR over the cells: at least 4.5:1
        # and 3:1 against the cells' darkest fill, so that they read in greyscale too.
        ("LESSONNOW", [("COLOR", rgb(138, 46, 0)), ("TRANSPARENCY", 100)]),
        ("LESSONNEXT", [("COLOR", rgb(164, 68, 0)), ("TRANSPARENCY", 100)]),
        ("MAINMENU", [
            ("COLOR", metal), ("FONTCOLOR", BLACK), ("HOTCOLOR", metal), ("HOTFONTCOLOR", BLACK),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "MENU.PNG"), ("BORDERMARGIN", 3)]),
        ("MENUITEM", [
            ("COLOR", metal), ("FONTCOLOR", BLACK), ("HOTCOLOR", hot_blue), ("HOTFONTCOLOR", WHITE),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "MENUITEM.PNG"), ("BORDERMARGIN", 3), ("STATES", 2)]),
        ("MENULINE", [("COLOR", rgb(176, 182, 190)), ("FONTCOLOR", rgb(90, 96, 104)), ("TRANSPARENCY", 0)]),
        ("BUTTON", [
            ("COLOR", rgb(214, 218, 223)), ("FONTCOLOR", BLACK), ("HOTCOLOR", rgb(196, 222, 248)),
            ("HOTFONTCOLOR", BLACK), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(WHITE, rgb(176, 183, 191))), ("GRADIENTPERCENT", 65),
            ("BORDERSMASK", "BUTTON.PNG"), ("BORDERMARGIN", 4), ("STATES", 3)]),
        ("SPEEDBUTTON", [("PARENTCLASS", "BUTTON")]),
        ("BUTTON_HUGE", [("PARENTCLASS", "BUTTON")]),
        ("EDIT", [
            ("COLOR", WHITE), ("FONTCOLOR", BLACK), ("HOTCOLOR", WHITE), ("HOTFONTCOLOR", BLACK),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "EDIT.PNG"), ("BORDERMARGIN", 2)]),
        ("ALPHAEDIT", [("PARENTCLASS", "EDIT")]),
        ("HINT", [
            ("COLOR", rgb(250, 250, 251)), ("FONTCOLOR", BLACK), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(WHITE, rgb(222, 226, 231))), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "HINT.PNG"), ("BORDERMARGIN", 2)]),
        ("SELECTION", [("COLOR", hot_blue), ("FONTCOLOR", WHITE), ("TRANSPARENCY", 0)]),
        ("CHECKBOX", [("FONTCOLOR", dark_text), ("TRANSPARENCY", 100)]),
        ("RADIOBUTTON", [("PARENTCLASS", "CHECKBOX")]),
    ])
    return folder


# --- Fa ---------------------------------------------------------------------------------

def make_fa():
    folder = os.path.join(SKINS, "Fa")
    clean(folder)
    wood = wood_texture(320, 128, rgb(206, 168, 112), rgb(110, 72, 34), from_wincolor(5473705))
    write_jpeg(wood, os.path.join(folder, "BG_B.JPG"), 82)

    walnut_top, walnut_bot = rgb(118, 74, 36), rgb(66, 38, 16)
    cream = rgb(255, 238, 204)
    ink = rgb(40, 22, 6)

    close = close_button([
        dict(top=rgb(150, 102, 56), bottom=rgb(92, 56, 24), edge=rgb(38, 20, 6),
             inner=rgb(230, 180, 120, 0.45), glyph=cream, shadow=rgb(30, 14, 2, 0.6)),
        dict(top=rgb(226, 104, 62), bottom=rgb(164, 44, 20), edge=rgb(70, 14, 4),
             inner=rgb(255, 200, 160, 0.55), glyph=WHITE, shadow=rgb(70, 10, 0, 0.6)),
        dict(top=rgb(128, 30, 12), bottom=rgb(168, 56, 28), edge=rgb(60, 10, 2),
             inner=rgb(0, 0, 0, 0.3), glyph=rgb(255, 226, 210)),
    ])
    close.save_png(os.path.join(folder, "CLOSE.PNG"))
    master_sheet(close, mix(walnut_top, walnut_bot, 0.5), cream).save_bmp(os.path.join(folder, "MASTER.BMP"))
    mark_shapes(folder, check_width=3.0, dot_radius=7.0)

    frame_border(5, rgb(34, 18, 4), rgb(236, 190, 128, 0.5), rgb(52, 30, 12, 0.9)).save_png(
        os.path.join(folder, "FRAME.PNG"))
    line_border(3, {"t": rgb(222, 168, 108, 0.55), "b": rgb(34, 18, 4)}).save_png(
        os.path.join(folder, "TITLE.PNG"))

    def panel(img, _s):
        stroke(img, 0, 0, rgb(92, 56, 22))
        stroke(img, 1, 0, {"t": rgb(255, 248, 226, 0.7), "l": rgb(255, 248, 226, 0.45),
                           "b": rgb(120, 80, 36, 0.5), "r": rgb(120, 80, 36, 0.4)})
    nine(3, panel).save_png(os.path.join(folder, "PANEL.PNG"))

    cell_border(2, {"t": rgb(255, 251, 240, 0.95), "l": rgb(186, 152, 104), "r": rgb(186, 152, 104),
                    "b": rgb(150, 112, 64)},
                rgb(176, 104, 20), rgb(255, 196, 96, 0.6)).save_png(os.path.join(folder, "CELL.PNG"))

    gold = rgb(255, 206, 112)

    def today(img, _s):
        # warm glaze over the wood strips beside the cells
        fill_round(img, 1, 6, from_wincolor(11394299, 0.28))
        # dark plaque behind the heading
        fill_round(img, 3, 4, vgrad(rgb(58, 32, 10, 0.9), rgb(36, 18, 4, 0.9), 3, 22), y1=22)
        stroke(img, 3, 4, {"t": rgb(255, 220, 150, 0.35), "l": None, "r": None, "b": None})
        # golden rim with a soft inner glow
        for k, a in ((3, 0.12), (2, 0.25)):
            stroke(img, k, 6.0 - k, with_alpha(gold, a))
        stroke(img, 0, 6.5, rgb(72, 40, 8, 0.9))
        stroke(img, 1, 5.5, gold, width=1.5)
    nine(24, today).save_png(os.path.join(folder, "TODAY.PNG"))

    line_border(3, rgb(92, 56, 22)).save_png(os.path.join(folder, "MENU.PNG"))
    menuitem_border(rgb(52, 28, 8), {"t": rgb(255, 214, 150, 0.35), "l": None, "r": None,
                                     "b": None}).save_png(os.path.join(folder, "MENUITEM.PNG"))
    button_border(
        (rgb(104, 66, 28), {"t": rgb(255, 252, 240, 0.85), "l": rgb(255, 252, 240, 0.5),
                            "r": rgb(0, 0, 0, 0.06), "b": rgb(0, 0, 0, 0.1)}),
        (rgb(150, 84, 16), {"t": rgb(255, 236, 170, 0.95), "l": rgb(255, 214, 130, 0.8),
                            "r": rgb(255, 214, 130, 0.8), "b": rgb(255, 214, 130, 0.8)}),
        (rgb(74, 44, 16), {"t": rgb(0, 0, 0, 0.22), "l": rgb(0, 0, 0, 0.12), "r": None,
                           "b": rgb(255, 250, 230, 0.3)}),
    ).save_png(os.path.join(folder, "BUTTON.PNG"))

    def edit(img, _s):
        stroke(img, 0, 0, rgb(120, 84, 44))
        stroke(img, 1, 0, {"t": rgb(0, 0, 0, 0.1), "l": rgb(0, 0, 0, 0.05), "r": None, "b": None})
    nine(2, edit).save_png(os.path.join(folder, "EDIT.PNG"))
    line_border(2, rgb(104, 66, 28)).save_png(os.path.join(folder, "HINT.PNG"))

    parchment = rgb(248, 240, 222)
    walnut_hot = rgb(112, 66, 28)
    write_options(folder, [
        ("GLOBALINFO", [
            ("VERSION", "7.20"), ("MASTERBITMAP", "MASTER.BMP"), ("COLOR", 5407913),
            ("FONTCOLOR", ink), ("TITLEHEIGHT", 24), ("BORDERWIDTH", 5),
            ("CLOSEBUTTON", "CLOSE.PNG"), ("CLOSEBUTTONSTATES", 3)]),
        ("FORM", [
            ("COLOR", 5473705), ("FONTCOLOR", ink), ("HOTCOLOR", 5473705), ("HOTFONTCOLOR", ink),
            ("TRANSPARENCY", 0), ("PATTERN", "BG_B.JPG"), ("IMAGEPERCENT", 100),
            ("BORDERSMASK", "FRAME.PNG"), ("BORDERMARGIN", 5)]),
        ("FORMTITLE", [
            ("COLOR", mix(walnut_top, walnut_bot, 0.5)), ("FONTCOLOR", rgb(200, 170, 128)),
            ("HOTCOLOR", mix(walnut_top, walnut_bot, 0.5)), ("HOTFONTCOLOR", cream),
            ("TRANSPARENCY", 0), ("GRADIENTDATA", grad(walnut_top, walnut_bot)), ("GRADIENTPERCENT", 100),
            ("PATTERN", "BG_B.JPG"), ("IMAGEPERCENT", 22),
            ("BORDERSMASK", "TITLE.PNG"), ("BORDERMARGIN", 3)]),
        ("DIALOG", [("PARENTCLASS", "FORM")]),
        ("PANEL", [
            ("COLOR", 5605550), ("FONTCOLOR", rgb(56, 30, 8)), ("HOTCOLOR", 5605550),
            ("HOTFONTCOLOR", rgb(56, 30, 8)), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(9620190, 5605550)), ("GRADIENTPERCENT", 100),
            ("PATTERN", "BG_B.JPG"), ("IMAGEPERCENT", 12),
            ("BORDERSMASK", "PANEL.PNG"), ("BORDERMARGIN", 3)]),
        ("PANEL_LOW", [("PARENTCLASS", "PANEL")]),
        ("GROUPBOX", [("PARENTCLASS", "PANEL")]),
        ("BUTTON_BIG", [
            ("COLOR", 11394299), ("FONTCOLOR", rgb(255, 232, 186)), ("HOTCOLOR", 11394299),
            ("HOTFONTCOLOR", rgb(255, 232, 186)), ("TRANSPARENCY", 100),
            ("BORDERSMASK", "TODAY.PNG"), ("BORDERMARGIN", 24)]),
        ("TABLEFT", [
            ("COLOR", rgb(242, 233, 213)), ("FONTCOLOR", ink), ("HOTCOLOR", rgb(255, 248, 230)),
            ("HOTFONTCOLOR", ink), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(11848405, 1662593)), ("GRADIENTPERCENT", 28),
            ("BORDERSMASK", "CELL.PNG"), ("BORDERMARGIN", 2), ("STATES", 2)]),
        ("TABRIGHT", [("PARENTCLASS", "TABLEFT")]),
        # The lesson going on now and the next one, drawn in COLOR over the cells: at least 4.5:1
        # and 3:1 against the cells' darkest fill, so that they read in greyscale too.
        ("LESSONNOW", [("COLOR", rgb(128, 18, 14)), ("TRANSPARENCY", 100)]),
        ("LESSONNEXT", [("COLOR", rgb(164, 60, 32)), ("TRANSPARENCY", 100)]),
        ("MAINMENU", [
            ("COLOR", parchment), ("FONTCOLOR", ink), ("HOTCOLOR", parchment), ("HOTFONTCOLOR", ink),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "MENU.PNG"), ("BORDERMARGIN", 3)]),
        ("MENUITEM", [
            ("COLOR", parchment), ("FONTCOLOR", ink), ("HOTCOLOR", walnut_hot), ("HOTFONTCOLOR", cream),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "MENUITEM.PNG"), ("BORDERMARGIN", 3), ("STATES", 2)]),
        ("MENULINE", [("COLOR", rgb(196, 168, 126)), ("FONTCOLOR", rgb(120, 84, 44)), ("TRANSPARENCY", 0)]),
        ("BUTTON", [
            ("COLOR", rgb(236, 214, 172)), ("FONTCOLOR", ink), ("HOTCOLOR", rgb(255, 232, 176)),
            ("HOTFONTCOLOR", ink), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(rgb(255, 248, 228), rgb(200, 160, 102))), ("GRADIENTPERCENT", 65),
            ("BORDERSMASK", "BUTTON.PNG"), ("BORDERMARGIN", 4), ("STATES", 3)]),
        ("SPEEDBUTTON", [("PARENTCLASS", "BUTTON")]),
        ("BUTTON_HUGE", [("PARENTCLASS", "BUTTON")]),
        ("EDIT", [
            ("COLOR", rgb(253, 249, 240)), ("FONTCOLOR", ink), ("HOTCOLOR", rgb(255, 253, 246)),
            ("HOTFONTCOLOR", ink), ("TRANSPARENCY", 0), ("BORDERSMASK", "EDIT.PNG"), ("BORDERMARGIN", 2)]),
        ("ALPHAEDIT", [("PARENTCLASS", "EDIT")]),
        ("HINT", [
            ("COLOR", rgb(252, 244, 226)), ("FONTCOLOR", ink), ("TRANSPARENCY", 0),
            ("BORDERSMASK", "HINT.PNG"), ("BORDERMARGIN", 2)]),
        ("SELECTION", [("COLOR", walnut_hot), ("FONTCOLOR", cream), ("TRANSPARENCY", 0)]),
        ("CHECKBOX", [("FONTCOLOR", ink), ("TRANSPARENCY", 100)]),
        ("RADIOBUTTON", [("PARENTCLASS", "CHECKBOX")]),
    ])
    return folder


# --- KekUveg ----------------------------------------------------------------------------

def gloss(img, m, top_alpha, bottom_alpha, radius=0.0):
    """Glass highlight over the upper `m` rows."""
    fill_round(img, 1, radius, lambda _px, py: with_alpha(WHITE, top_alpha + (bottom_alpha - top_alpha)
                                                          * clamp((py - 1) / float(m - 1))), y1=m)


def make_kekuveg():
    folder = os.path.join(SKINS, "KekUveg")
    clean(folder)
    navy = rgb(12, 36, 70)
    title_top, title_bot = rgb(92, 148, 204), rgb(20, 68, 130)

    close = close_button([
        dict(top=rgb(132, 180, 226), bottom=rgb(44, 98, 162), edge=rgb(16, 46, 90),
             inner=rgb(210, 234, 255, 0.5), glyph=WHITE, shadow=rgb(10, 30, 70, 0.55), gloss=0.45),
        dict(top=rgb(246, 126, 104), bottom=rgb(196, 40, 24), edge=rgb(110, 16, 8),
             inner=rgb(255, 210, 200, 0.55), glyph=WHITE, shadow=rgb(90, 10, 5, 0.55), gloss=0.45),
        dict(top=rgb(150, 26, 14), bottom=rgb(196, 54, 36), edge=rgb(90, 12, 6),
             inner=rgb(0, 0, 0, 0.25), glyph=rgb(255, 228, 224), gloss=0.15),
    ])
    close.save_png(os.path.join(folder, "CLOSE.PNG"))
    master_sheet(close, mix(title_top, title_bot, 0.5), WHITE).save_bmp(os.path.join(folder, "MASTER.BMP"))
    mark_shapes(folder, check_width=2.7, dot_radius=6.5)

    frame_border(4, rgb(22, 56, 100), rgb(232, 244, 255, 0.7), rgb(70, 112, 160, 0.9)).save_png(
        os.path.join(folder, "FRAME.PNG"))

    def title(img, _s):
        gloss(img, 12, 0.42, 0.10)
        stroke(img, 0, 0, {"t": rgb(210, 232, 255, 0.6), "l": None, "r": None, "b": rgb(14, 44, 86)})
    nine(12, title).save_png(os.path.join(folder, "TITLE.PNG"))

    def panel(img, _s):
        stroke(img, 0, 0, rgb(86, 134, 178))
        stroke(img, 1, 0, {"t": rgb(255, 255, 255, 0.8), "l": rgb(255, 255, 255, 0.55),
                           "b": rgb(120, 166, 204, 0.5), "r": rgb(120, 166, 204, 0.4)})
    nine(3, panel).save_png(os.path.join(folder, "PANEL.PNG"))

    cell_border(12, {"t": rgb(255, 255, 255, 0.95), "l": rgb(140, 178, 212), "r": rgb(140, 178, 212),
                     "b": rgb(104, 146, 188)},
                rgb(28, 110, 210), rgb(120, 200, 255, 0.6),
                before=lambda img: gloss(img, 12, 0.62, 0.30)).save_png(os.path.join(folder, "CELL.PNG"))

    def today(img, _s):
        stroke(img, 0, 0, rgb(0, 36, 76))
        stroke(img, 1, 0, {"t": rgb(130, 196, 240, 0.7), "l": rgb(130, 196, 240, 0.45),
                           "r": rgb(130, 196, 240, 0.45), "b": rgb(255, 255, 255, 0.8)})
    nine(3, today).save_png(os.path.join(folder, "TODAY.PNG"))

    line_border(3, rgb(62, 108, 160)).save_png(os.path.join(folder, "MENU.PNG"))

    def menuitem(img, s):
        if s == 1:
            gloss(img, 4, 0.35, 0.1, 1.5)
            stroke(img, 0, 2.5, rgb(18, 60, 120))
            stroke(img, 1, 1.5, {"t": rgb(200, 230, 255, 0.45), "l": None, "r": None, "b": None})
    nine(4, menuitem, 2).save_png(os.path.join(folder, "MENUITEM.PNG"))

    def button(img, s):
        outline, inner = [
            (rgb(52, 96, 150), {"t": rgb(255, 255, 255, 0.9), "l": rgb(255, 255, 255, 0.5),
                                "r": rgb(255, 255, 255, 0.3), "b": rgb(255, 255, 255, 0.3)}),
            (rgb(20, 92, 170), {"t": rgb(220, 244, 255, 0.95), "l": rgb(150, 214, 255, 0.9),
                                "r": rgb(150, 214, 255, 0.9), "b": rgb(150, 214, 255, 0.9)}),
            (rgb(24, 54, 96), {"t": rgb(0, 0, 0, 0.22), "l": rgb(0, 0, 0, 0.12), "r": None,
                               "b": rgb(255, 255, 255, 0.3)}),
        ][s]
        if s != 2:
            gloss(img, 4, 0.5, 0.25, 1.5)
        stroke(img, 0, 2.5, outline)
        stroke(img, 1, 1.5, inner)
    nine(4, button, 3).save_png(os.path.join(folder, "BUTTON.PNG"))

    def edit(img, _s):
        stroke(img, 0, 0, rgb(96, 138, 182))
        stroke(img, 1, 0, {"t": rgb(0, 30, 70, 0.12), "l": rgb(0, 30, 70, 0.06), "r": None, "b": None})
    nine(2, edit).save_png(os.path.join(folder, "EDIT.PNG"))
    line_border(2, rgb(62, 108, 160)).save_png(os.path.join(folder, "HINT.PNG"))

    ice = rgb(241, 247, 253)
    hot_blue = rgb(44, 110, 186)
    write_options(folder, [
        ("GLOBALINFO", [
            ("VERSION", "7.20"), ("MASTERBITMAP", "MASTER.BMP"), ("COLOR", 12427901),
            ("FONTCOLOR", navy), ("TITLEHEIGHT", 24), ("BORDERWIDTH", 4),
            ("CLOSEBUTTON", "CLOSE.PNG"), ("CLOSEBUTTONSTATES", 3)]),
        ("FORM", [
            ("COLOR", 13679769), ("FONTCOLOR", navy), ("HOTCOLOR", 13679769), ("HOTFONTCOLOR", navy),
            ("TRANSPARENCY", 0), ("GRADIENTDATA", grad(rgb(196, 222, 238), rgb(124, 164, 194))),
            ("GRADIENTPERCENT", 60), ("BORDERSMASK", "FRAME.PNG"), ("BORDERMARGIN", 4)]),
        ("FORMTITLE", [
            ("COLOR", mix(title_top, title_bot, 0.5)), ("FONTCOLOR", rgb(206, 222, 240)),
            ("HOTCOLOR", mix(title_top, title_bot, 0.5)), ("HOTFONTCOLOR", WHITE),
            ("TRANSPARENCY", 0), ("GRADIENTDATA", grad(title_top, title_bot)), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "TITLE.PNG"), ("BORDERMARGIN", 12)]),
        ("DIALOG", [
            ("PARENTCLASS", "FORM"), ("GRADIENTDATA", grad(rgb(226, 238, 247), rgb(170, 200, 222))),
            ("GRADIENTPERCENT", 70)]),
        ("PANEL", [
            ("COLOR", 14797990), ("FONTCOLOR", rgb(14, 44, 84)), ("HOTCOLOR", 14797990),
            ("HOTFONTCOLOR", rgb(14, 44, 84)), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(rgb(214, 234, 246), 14797990)), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "PANEL.PNG"), ("BORDERMARGIN", 3)]),
        ("PANEL_LOW", [("PARENTCLASS", "PANEL")]),
        ("GROUPBOX", [("PARENTCLASS", "PANEL")]),
        ("BUTTON_BIG", [
            ("COLOR", 16777215), ("FONTCOLOR", WHITE), ("HOTCOLOR", 16777215), ("HOTFONTCOLOR", WHITE),
            ("TRANSPARENCY", 0), ("GRADIENTDATA", grad(8409857, 16777215)), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "TODAY.PNG"), ("BORDERMARGIN", 3)]),
        ("TABLEFT", [
            ("COLOR", rgb(226, 240, 252)), ("FONTCOLOR", rgb(0, 18, 44)), ("HOTCOLOR", WHITE),
            ("HOTFONTCOLOR", rgb(0, 18, 44)), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(16765568, 7621153)), ("GRADIENTPERCENT", 32),
            ("BORDERSMASK", "CELL.PNG"), ("BORDERMARGIN", 12), ("STATES", 2)]),
        ("TABRIGHT", [("PARENTCLASS", "TABLEFT")]),
        # The lesson going on now and the next one, drawn in COLOR over the cells: at least 4.5:1
        # and 3:1 against the cells' darkest fill, so that they read in greyscale too.
        ("LESSONNOW", [("COLOR", rgb(136, 44, 0)), ("TRANSPARENCY", 100)]),
        ("LESSONNEXT", [("COLOR", rgb(162, 66, 0)), ("TRANSPARENCY", 100)]),
        ("MAINMENU", [
            ("COLOR", ice), ("FONTCOLOR", navy), ("HOTCOLOR", ice), ("HOTFONTCOLOR", navy),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "MENU.PNG"), ("BORDERMARGIN", 3)]),
        ("MENUITEM", [
            ("COLOR", ice), ("FONTCOLOR", navy), ("HOTCOLOR", hot_blue), ("HOTFONTCOLOR", WHITE),
            ("TRANSPARENCY", 0), ("BORDERSMASK", "MENUITEM.PNG"), ("BORDERMARGIN", 4), ("STATES", 2)]),
        ("MENULINE", [("COLOR", rgb(170, 198, 224)), ("FONTCOLOR", rgb(70, 110, 150)), ("TRANSPARENCY", 0)]),
        ("BUTTON", [
            ("COLOR", rgb(186, 216, 240)), ("FONTCOLOR", navy), ("HOTCOLOR", rgb(160, 214, 250)),
            ("HOTFONTCOLOR", navy), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(rgb(236, 246, 253), rgb(140, 186, 226))), ("GRADIENTPERCENT", 60),
            ("BORDERSMASK", "BUTTON.PNG"), ("BORDERMARGIN", 4), ("STATES", 3)]),
        ("SPEEDBUTTON", [("PARENTCLASS", "BUTTON")]),
        ("BUTTON_HUGE", [("PARENTCLASS", "BUTTON")]),
        ("EDIT", [
            ("COLOR", WHITE), ("FONTCOLOR", rgb(0, 18, 44)), ("HOTCOLOR", WHITE),
            ("HOTFONTCOLOR", rgb(0, 18, 44)), ("TRANSPARENCY", 0),
            ("BORDERSMASK", "EDIT.PNG"), ("BORDERMARGIN", 2)]),
        ("ALPHAEDIT", [("PARENTCLASS", "EDIT")]),
        ("HINT", [
            ("COLOR", ice), ("FONTCOLOR", navy), ("TRANSPARENCY", 0),
            ("GRADIENTDATA", grad(WHITE, rgb(214, 232, 246))), ("GRADIENTPERCENT", 100),
            ("BORDERSMASK", "HINT.PNG"), ("BORDERMARGIN", 2)]),
        ("SELECTION", [("COLOR", hot_blue), ("FONTCOLOR", WHITE), ("TRANSPARENCY", 0)]),
        ("CHECKBOX", [("FONTCOLOR", navy), ("TRANSPARENCY", 100)]),
        ("RADIOBUTTON", [("PARENTCLASS", "CHECKBOX")]),
    ])
    return folder


def main():
    for make in (make_alu, make_fa, make_kekuveg):
        folder = make()
        total = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder))
        print("%-8s %6d bytes in %s" % (os.path.basename(folder), total, ", ".join(sorted(os.listdir(folder)))))


if __name__ == "__main__":
    main()
