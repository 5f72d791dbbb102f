#!/usr/bin/env python3
"""Renders a mock of the main window, the pop-up menu and the quit question in each skin,
painting sections by the rules of resources/skins/README.md, so the artwork can be judged
before the engine exists. Text is set by ImageMagick's `convert`.

    python3 tools/skinart/preview.py [--scale 2] [--out /tmp/skinart] [Alu Fa KekUveg]
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Img, from_wincolor, load_image, mix, rgb  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKINS = os.path.join(ROOT, "resources", "skins")
BOLD, REGULAR = "DejaVu-Sans-Bold", "DejaVu-Sans"

TITLE = "Kvaltor -- Ma 2024. 03. 15. Péntek van.  A pontos idő: 9:05:07"
DAYS = ["Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"]
LESSONS = [
    ["Matematika", "Magyar nyelv", "Történelem", "Angol", "Testnevelés", "Ének", "", ""],
    ["Fizika", "Matematika", "Irodalom", "Biológia", "Rajz", "Osztályfőnöki", "", ""],
    ["Magyar nyelv", "Kémia", "Matematika", "Földrajz", "Angol", "Informatika", "Testnevelés", ""],
    ["Történelem", "Angol", "Matematika", "Fizika", "Technika", "", "", ""],
    ["Irodalom", "Matematika", "Biológia", "Német", "Testnevelés", "Etika", "", ""],
]
MENU = ["Írásvédelem bekapcsolása", "-", "Írásvédelem kikapcsolása", "-", "Skinek", "-",
        "Aluminium", "Famintás", "Kékes", "-", "Elrejt", "Mutat", "-", "Kilépés"]


# --- skin -------------------------------------------------------------------------------

class Skin:
    def __init__(self, folder):
        self.folder = folder
        self.sections = {}
        cur = None
        with open(os.path.join(folder, "Options.dat"), "rb") as f:
            text = f.read().decode("cp1250")
        for line in text.split("\r\n"):
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                cur = self.sections.setdefault(line[1:-1].upper(), {})
            elif "=" in line and cur is not None:
                k, v = line.split("=", 1)
                cur[k.strip().upper()] = v.strip()
        self.files = {n.lower(): os.path.join(folder, n) for n in os.listdir(folder)}
        self.images = {}

    def section(self, name, seen=()):
        own = dict(self.sections.get(name, {}))
        parent = own.get("PARENTCLASS", "").upper()
        if parent and parent not in seen and parent in self.sections:
            merged = self.section(parent, seen + (name,))
            merged.update(own)
            return merged
        return own

    def glob(self, key, default=None):
        return self.sections["GLOBALINFO"].get(key, default)

    def image(self, name):
        key = name.lower()
        if key not in self.images:
            self.images[key] = load_image(self.files[key])
        return self.images[key]


def color_of(sec, key, fallback=None):
    v = sec.get(key)
    return from_wincolor(int(v)) if v not in (None, "") else fallback


# --- painting by the README's rules -----------------------------------------------------

def scaled(img, s):
    """Whole-number scales double pixels exactly, without smoothing."""
    return img if s == 1 else img.enlarged(s)


def blit(dst, src, dx, dy):
    """Opaque copy (the surface already holds what was below it)."""
    for y in range(src.h):
        if 0 <= dy + y < dst.h:
            d = ((dy + y) * dst.w + dx) * 4
            dst.px[d:d + src.w * 4] = src.px[y * src.w * 4:(y + 1) * src.w * 4]


def nine_slice(dst, img, m, dm, x, y, w, h, centre=False):
    """Draw img as nine slices: source corners m, destination corners dm; the centre slice
    only when asked (section borders leave it to fill, gradient and pattern)."""
    sw, sh = img.w, img.h
    dm = min(dm, w // 2, h // 2)
    cols = [(0, m, 0, dm), (m, sw - 2 * m, dm, w - 2 * dm), (sw - m, m, w - dm, dm)]
    rows = [(0, m, 0, dm), (m, sh - 2 * m, dm, h - 2 * dm), (sh - m, m, h - dm, dm)]
    for sx, sww, dx, dw in cols:
        for sy, shh, dy, dh in rows:
            if dw <= 0 or dh <= 0 or sww <= 0 or shh <= 0 or (sx == m and sy == m and not centre):
                continue
            part = img.crop(sx, sy, sww, shh)
            if (part.w, part.h) != (dw, dh):
                if dw % sww == 0 and dh % shh == 0 and dw // sww == dh // shh:
                    part = part.enlarged(dw // sww)
                else:
                    part = part.resized(dw, dh)
            dst.draw(part, x + dx, y + dy)


def surface(skin, name, w, h, s, backdrop=None, hot=False, state=0):
    """One section painted over a w x h box (device pixels)."""
    sec = skin.section(name)
    out = backdrop.copy() if backdrop is not None else Img(w, h, (1, 1, 1, 1))
    transparency = int(sec.get("TRANSPARENCY", "0") or 0)
    if transparency < 100:
        c = (color_of(sec, "HOTCOLOR") if hot else None) or color_of(sec, "COLOR", rgb(255, 255, 255))
        out.px = list(c) * (w * h)
    gd = sec.get("GRADIENTDATA")
    pct = int(sec.get("GRADIENTPERCENT", "0") or 0)
    if gd and pct > 0:
        a, b, direction = gd.split(";")
        ca, cb = from_wincolor(int(a)), from_wincolor(int(b))
        op = pct / 100.0
        for y in range(h):
            for x in range(w):
                t = (x / max(1, w - 1)) if direction.strip() == "1" else (y / max(1, h - 1))
                out.over(x, y, mix(ca, cb, t), op)
    pat = (sec.get("HOTPATTERN") if hot else None) or sec.get("PATTERN")
    if pat:
        p = scaled(skin.image(pat), s)
        op = int(sec.get("IMAGEPERCENT", "100") or 100) / 100.0
        for y in range(h):
            for x in range(w):
                i = ((y % p.h) * p.w + (x % p.w)) * 4
                out.over(x, y, p.px[i:i + 4], op)
    mask = sec.get("BORDERSMASK")
    if mask:
        img = skin.image(mask)
        states = int(sec.get("STATES", "1") or 1)
        sw = img.w // states
        part = img.crop(min(state, states - 1) * sw, 0, sw, img.h)
        m = int(sec.get("BORDERMARGIN", "3") or 3)
        nine_slice(out, part, m, m * s, 0, 0, w, h)
    return out


def paint(canvas, skin, name, x, y, w, h, s, hot=False, state=0, cache=None):
    sec = skin.section(name)
    opaque = int(sec.get("TRANSPARENCY", "0") or 0) < 100
    key = (name, w, h, hot, state)
    if opaque and cache is not None and key in cache:
        surf = cache[key]
    else:
        surf = surface(skin, name, w, h, s, None if opaque else canvas.crop(x, y, w, h), hot, state)
        if opaque and cache is not None:
            cache[key] = surf
    blit(canvas, surf, x, y)


# --- text -------------------------------------------------------------------------------

class Texts:
    def __init__(self):
        self.items = []

    def add(self, x, y, w, h, text, color, size, font=BOLD, gravity="West", pad=0):
        if text:
            self.items.append((x, y, w, h, text, color, size, font, gravity, pad))

    def render(self, base_png, out_png):
        args = ["convert", base_png, "-respect-parentheses"]
        for x, y, w, h, text, c, size, font, gravity, pad in self.items:
            hexc = "#%02x%02x%02x" % tuple(int(round(v * 255)) for v in c[:3])
            args += ["(", "-size", "%dx%d" % (w, h), "xc:none", "-font", font, "-pointsize", str(size),
                     "-fill", hexc, "-gravity", gravity, "-annotate", "+%d+0" % pad, text, ")",
                     "-gravity", "NorthWest", "-geometry", "+%d+%d" % (x, y), "-composite"]
        args.append(out_png)
        subprocess.run(args, check=True)


# --- scenes -----------------------------------------------------------------------------

def window_frame(canvas, skin, texts, ox, oy, cw, ch, s, title, active=True, close_state=0):
    """FORM over the whole window, FORMTITLE over the title bar, the close button, the title."""
    bw, th = int(skin.glob("BORDERWIDTH", "4")) * s, int(skin.glob("TITLEHEIGHT", "22")) * s
    ww, wh = cw + 2 * bw, ch + th + 2 * bw
    xb = skin.glob("EXBORDER")
    if xb:
        xw = int(skin.glob("EXBORDERWIDTH", "0"))
        nine_slice(canvas, skin.image(xb), xw, xw * s, ox - xw * s, oy - xw * s, ww + 2 * xw * s,
                   wh + 2 * xw * s)
    paint(canvas, skin, "FORM", ox, oy, ww, wh, s)
    paint(canvas, skin, "FORMTITLE", ox + bw, oy + bw, ww - 2 * bw, th, s, hot=active)
    # application icon stand-in: a tiny calendar page
    ix, iy = ox + bw + 4 * s, oy + bw + (th - 16 * s) // 2  # as the provider places it
    canvas.fill(rgb(250, 250, 250), ix + 1 * s, iy + 2 * s, ix + 15 * s, iy + 15 * s)
    canvas.fill(rgb(200, 40, 30), ix + 1 * s, iy + 2 * s, ix + 15 * s, iy + 6 * s)
    for k in range(3):
        canvas.fill(rgb(90, 90, 90), ix + (3 + 4 * k) * s, iy + 8 * s, ix + (5 + 4 * k) * s, iy + 10 * s)
        canvas.fill(rgb(90, 90, 90), ix + (3 + 4 * k) * s, iy + 11 * s, ix + (5 + 4 * k) * s, iy + 13 * s)
    close = skin.image(skin.glob("CLOSEBUTTON"))
    n = int(skin.glob("CLOSEBUTTONSTATES", "3"))
    bwid = close.w // n
    side = th - 6 * s
    btn = close.crop(close_state * bwid, 0, bwid, close.h).resized(side, side)
    bx = ox + ww - bw - 3 * s - side
    canvas.draw(btn, bx, oy + bw + 3 * s)
    sec = skin.section("FORMTITLE")
    tc = color_of(sec, "HOTFONTCOLOR" if active else "FONTCOLOR", rgb(0, 0, 0))
    left = ix + 16 * s + 5 * s
    texts.add(left, oy + bw, bx - 5 * s - left, th, title, tc, 13 * s, gravity="Center")
    return ox + bw, oy + bw + th, ww, wh


def main_window(canvas, skin, texts, ox, oy, s):
    cx, cy, ww, wh = window_frame(canvas, skin, texts, ox, oy, 713 * s, 226 * s, s, TITLE)
    cache = {}
    for d in range(5):
        px, py = cx + 144 * d * s, cy + 6 * s
        today = d == 4
        sec_name = "BUTTON_BIG" if today else "PANEL"
        paint(canvas, skin, sec_name, px, py, 137 * s, 217 * s, s, cache=cache)
        head = color_of(skin.section(sec_name), "FONTCOLOR", rgb(0, 0, 0))
        texts.add(px + 8 * s, py + 5 * s, 121 * s, 16 * s, DAYS[d], head, 13 * s, gravity="North")
        cell = "TABLEFT" if d < 3 else "TABRIGHT"
        fc = color_of(skin.section(cell), "FONTCOLOR", rgb(0, 0, 0))
        for n in range(8):
            x, y = px + 8 * s, py + (24 + 24 * n) * s
            focus = (d, n) in ((4, 7), (2, 2))  # the start-up focus, and a cell under the mouse
            paint(canvas, skin, cell, x, y, 121 * s, 24 * s, s, hot=focus, state=1 if focus else 0,
                  cache=cache)
            texts.add(x, y, 121 * s, 24 * s, LESSONS[d][n], fc, 13 * s, pad=4 * s)
    return ww, wh


def popup_menu(canvas, skin, texts, ox, oy, s, hot_item="Famintás"):
    w = 200 * s
    item_h, sep_h, m = 22 * s, 8 * s, 3 * s
    h = 2 * m + sum(sep_h if t == "-" else item_h for t in MENU)
    paint(canvas, skin, "MAINMENU", ox, oy, w, h, s)
    menu = skin.section("MAINMENU")
    item = skin.section("MENUITEM")
    line = skin.section("MENULINE")
    y = oy + m
    for t in MENU:
        if t == "-":
            lc = color_of(line, "COLOR", rgb(160, 160, 160))
            canvas.fill(lc, ox + m + 4 * s, y + sep_h // 2 - (s + 1) // 2 , ox + w - m - 4 * s, y + sep_h // 2 + s // 2 + (1 if s == 1 else 0))
            y += sep_h
            continue
        hot = t == hot_item
        paint(canvas, skin, "MENUITEM", ox + m, y, w - 2 * m, item_h, s, hot=hot, state=1 if hot else 0)
        fc = color_of(item, "HOTFONTCOLOR" if hot else "FONTCOLOR", rgb(0, 0, 0))
        if t.startswith("Írásvédelem be"):
            fc = mix(fc, color_of(item, "COLOR", color_of(menu, "COLOR")), 0.55)  # disabled
        texts.add(ox + m, y, w - 2 * m, item_h, t, fc, 12 * s, font=REGULAR, pad=24 * s)
        y += item_h
    return w, h


def quit_dialog(canvas, skin, texts, ox, oy, s):
    cw, ch = 236 * s, 96 * s
    cx, cy, ww, wh = window_frame(canvas, skin, texts, ox, oy, cw, ch, s, "Megerősítés", close_state=1)
    paint(canvas, skin, "DIALOG", cx, cy, cw, ch, s)
    # question icon stand-in
    qx, qy = cx + 14 * s, cy + 14 * s
    canvas.shape(lambda px, py: ((px - qx - 16 * s) ** 2 + (py - qy - 16 * s) ** 2) ** 0.5 - 15 * s,
                 rgb(40, 100, 200), qx, qy, qx + 32 * s, qy + 32 * s)
    texts.add(qx, qy, 32 * s, 32 * s, "?", rgb(255, 255, 255), 22 * s, gravity="Center")
    fc = color_of(skin.section("DIALOG"), "FONTCOLOR", rgb(0, 0, 0))
    texts.add(cx + 58 * s, cy + 14 * s, 170 * s, 32 * s, " Egész biztosan kilépsz ? ", fc, 12 * s, font=REGULAR)
    bsec = skin.section("BUTTON")
    for i, (label, hot, state) in enumerate((("Igen", False, 0), ("Nem", True, 1))):
        bx, by = cx + (40 + 84 * i) * s, cy + 60 * s
        paint(canvas, skin, "BUTTON", bx, by, 75 * s, 25 * s, s, hot=hot, state=state)
        texts.add(bx, by, 75 * s, 25 * s, label, color_of(bsec, "HOTFONTCOLOR" if hot else "FONTCOLOR"),
                  12 * s, font=REGULAR, gravity="Center")
    return ww, wh


def pressed_button(canvas, skin, texts, ox, oy, s):
    bsec = skin.section("BUTTON")
    paint(canvas, skin, "BUTTON", ox, oy, 75 * s, 25 * s, s, hot=True, state=2)
    texts.add(ox, oy, 75 * s, 25 * s, "Nem", color_of(bsec, "HOTFONTCOLOR"), 12 * s, font=REGULAR,
              gravity="Center")


def hint(canvas, skin, texts, ox, oy, s):
    w, h = 136 * s, 22 * s
    paint(canvas, skin, "HINT", ox, oy, w, h, s)
    texts.add(ox, oy, w, h, "Kvaltor műveletek", color_of(skin.section("HINT"), "FONTCOLOR"), 12 * s,
              font=REGULAR, gravity="Center")


def render(folder, out_dir, s):
    skin = Skin(folder)
    name = os.path.basename(folder)
    W, H = 780 * s, 560 * s
    desk = Img(W, H, rgb(58, 110, 165))
    texts = Texts()
    ww, wh = main_window(desk, skin, texts, 24 * s, 20 * s, s)
    y2 = 20 * s + wh + 24 * s
    mw, mh = popup_menu(desk, skin, texts, 24 * s, y2, s)
    dx = 24 * s + mw + 30 * s
    dw, dh = quit_dialog(desk, skin, texts, dx, y2, s)
    pressed_button(desk, skin, texts, dx, y2 + dh + 16 * s, s)
    hint(desk, skin, texts, dx + 90 * s, y2 + dh + 18 * s, s)
    # the inactive title bar
    tx, ty = dx + dw + 30 * s, y2
    window_frame(desk, skin, texts, tx, ty, 200 * s, 30 * s, s, "Kvaltor (inaktív)", active=False,
                 close_state=2)
    os.makedirs(out_dir, exist_ok=True)
    fd, base = tempfile.mkstemp(suffix=".png")
    os.close(fd)
    try:
        desk.save_png(base, alpha=False)
        out = os.path.join(out_dir, "%s%s.png" % (name, "" if s == 1 else "@%dx" % s))
        texts.render(base, out)
    finally:
        os.remove(base)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--out", default="/tmp/skinart")
    ap.add_argument("skins", nargs="*", default=["Alu", "Fa", "KekUveg"])
    a = ap.parse_args()
    for n in a.skins:
        print(render(os.path.join(SKINS, n), a.out, a.scale))


if __name__ == "__main__":
    main()
