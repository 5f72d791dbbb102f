"""A tiny RGBA raster for drawing skin artwork with the standard library only.

Pixels are straight (not premultiplied) floats in 0..1, stored flat as r, g, b, a.
Shapes are anti-aliased through signed distances, so small glyphs stay crisp.
"""

import math
import random
import struct
import zlib


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rgb(r, g, b, a=1.0):
    return (r / 255.0, g / 255.0, b / 255.0, a)


def wincolor(r, g, b):
    """Decimal Windows colour: red in the low byte."""
    return r | (g << 8) | (b << 16)


def from_wincolor(value, a=1.0):
    return rgb(value & 255, (value >> 8) & 255, (value >> 16) & 255, a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(len(c1)))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def coverage(distance):
    """Pixel coverage of a shape from the signed distance of the pixel centre."""
    return clamp(0.5 - distance)


def sd_round_rect(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


class Img:
    def __init__(self, w, h, color=(0.0, 0.0, 0.0, 0.0)):
        self.w, self.h = w, h
        self.px = list(color) * (w * h)

    def copy(self):
        out = Img(0, 0)
        out.w, out.h, out.px = self.w, self.h, list(self.px)
        return out

    def get(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.px[i:i + 4])

    def put(self, x, y, c):
        i = (y * self.w + x) * 4
        self.px[i:i + 4] = c

    def over(self, x, y, c, opacity=1.0):
        """Source-over blend of colour c at (x, y)."""
        a = c[3] * opacity
        if a <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        p = self.px
        i = (y * self.w + x) * 4
        da = p[i + 3]
        if a >= 1.0 or da <= 0.0:
            if a >= 1.0:
                p[i:i + 4] = (c[0], c[1], c[2], 1.0)
            else:
                p[i:i + 4] = (c[0], c[1], c[2], a)
            return
        ka = da * (1.0 - a)
        ao = a + ka
        p[i] = (c[0] * a + p[i] * ka) / ao
        p[i + 1] = (c[1] * a + p[i + 1] * ka) / ao
        p[i + 2] = (c[2] * a + p[i + 2] * ka) / ao
        p[i + 3] = ao

    def paint(self, fn, x0=0, y0=0, x1=None, y1=None):
        """Blend fn(px, py) (pixel centre coordinates) over every pixel of the box."""
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                c = fn(x + 0.5, y + 0.5)
                if c is not None:
                    self.over(x, y, c)

    def fill(self, c, x0=0, y0=0, x1=None, y1=None):
        self.paint(lambda _x, _y: c, x0, y0, x1, y1)

    def shape(self, sd, color, x0=0, y0=0, x1=None, y1=None):
        """Fill the shape given by the signed distance function sd; color may be a function of y."""
        def fn(px, py):
            cov = coverage(sd(px, py))
            if cov <= 0.0:
                return None
            c = color(px, py) if callable(color) else color
            return (c[0], c[1], c[2], c[3] * cov)
        self.paint(fn, x0, y0, x1, y1)

    def draw(self, src, dx, dy, opacity=1.0):
        for y in range(src.h):
            ty = y + dy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(src.w):
                i = (y * src.w + x) * 4
                self.over(x + dx, ty, src.px[i:i + 4], opacity)

    def crop(self, x0, y0, w, h):
        out = Img(w, h)
        for y in range(h):
            s = ((y0 + y) * self.w + x0) * 4
            out.px[y * w * 4:(y + 1) * w * 4] = self.px[s:s + w * 4]
        return out

    def resized(self, w, h):
        """Bilinear resample (edge pixels clamp), in straight alpha weighted by alpha."""
        out = Img(w, h)
        sx, sy = self.w / float(w), self.h / float(h)
        for y in range(h):
            fy = clamp((y + 0.5) * sy - 0.5, 0, self.h - 1)
            y0 = int(fy)
            y1 = min(y0 + 1, self.h - 1)
            ty = fy - y0
            for x in range(w):
                fx = clamp((x + 0.5) * sx - 0.5, 0, self.w - 1)
                x0 = int(fx)
                x1 = min(x0 + 1, self.w - 1)
                tx = fx - x0
                acc = [0.0, 0.0, 0.0, 0.0]
                for (xx, yy, wgt) in ((x0, y0, (1 - tx) * (1 - ty)), (x1, y0, tx * (1 - ty)),
                                      (x0, y1, (1 - tx) * ty), (x1, y1, tx * ty)):
                    if wgt <= 0.0:
                        continue
                    i = (yy * self.w + xx) * 4
                    a = self.px[i + 3] * wgt
                    acc[0] += self.px[i] * a
                    acc[1] += self.px[i + 1] * a
                    acc[2] += self.px[i + 2] * a
                    acc[3] += a
                if acc[3] > 0.0:
                    out.put(x, y, (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]))
        return out

    def enlarged(self, f):
        """Nearest-neighbour enlargement by an integer factor, as whole-number scaling does."""
        out = Img(self.w * f, self.h * f)
        for y in range(out.h):
            src = (y // f) * self.w * 4
            row = []
            for x in range(self.w):
                row.extend(self.px[src + x * 4:src + x * 4 + 4] * f)
            out.px[y * out.w * 4:(y + 1) * out.w * 4] = row
        return out

    def downsampled(self, f):
        """Box filter by an integer factor (for supersampled drawing)."""
        w, h = self.w // f, self.h // f
        out = Img(w, h)
        n = float(f * f)
        for y in range(h):
            for x in range(w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for yy in range(y * f, y * f + f):
                    for xx in range(x * f, x * f + f):
                        i = (yy * self.w + xx) * 4
                        a = self.px[i + 3]
                        acc[0] += self.px[i] * a
                        acc[1] += self.px[i + 1] * a
                        acc[2] += self.px[i + 2] * a
                        acc[3] += a
                if acc[3] > 0.0:
                    out.put(x, y, (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / n))
        return out

    # --- files -------------------------------------------------------------------------

    def _bytes(self, alpha):
        rows = []
        p = self.px
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                i = (y * self.w + x) * 4
                row += bytes((int(clamp(p[i]) * 255 + 0.5), int(clamp(p[i + 1]) * 255 + 0.5),
                              int(clamp(p[i + 2]) * 255 + 0.5)))
                if alpha:
                    row.append(int(clamp(p[i + 3]) * 255 + 0.5))
            rows.append(bytes(row))
        return rows

    def flattened(self, bg):
        out = Img(self.w, self.h, (bg[0], bg[1], bg[2], 1.0))
        out.draw(self, 0, 0)
        return out

    def save_png(self, path, alpha=True, grey=False):
        """RGBA (or RGB without alpha); grey=True writes grey+alpha from the red channel."""
        rows = self._bytes(alpha)
        if grey:
            rows = [bytes(b for i, b in enumerate(r) if i % 4 in (0, 3)) for r in rows]
        raw = b"".join(b"\x00" + r for r in rows)

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        ctype = 4 if grey else 6 if alpha else 2
        ihdr = struct.pack(">IIBBBBB", self.w, self.h, 8, ctype, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def save_bmp(self, path):
        """24-bit bottom-up BMP; alpha is dropped (flatten first)."""
        rows = self._bytes(False)
        stride = (self.w * 3 + 3) & ~3
        data = bytearray()
        for r in reversed(rows):
            bgr = bytearray(len(r))
            bgr[0::3], bgr[1::3], bgr[2::3] = r[2::3], r[1::3], r[0::3]
            data += bgr + b"\x00" * (stride - len(r))
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)

    def save_ppm(self, path):
        rows = self._bytes(False)
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.w, self.h) + b"".join(rows))


def load_png(path):
    """Reads the 8-bit RGB/RGBA PNGs written above."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, ctype = 8, b"", 0, 0, 6
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 4, 6):
                raise ValueError("unsupported PNG " + path)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = {2: 3, 4: 2, 6: 4}[ctype]
    stride = w * bpp
    img = Img(w, h)
    prev = bytearray(stride)
    o = 0
    for y in range(h):
        ft = raw[o]
        line = bytearray(raw[o + 1:o + 1 + stride])
        o += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        for x in range(w):
            s = x * bpp
            if bpp == 2:
                g = line[s] / 255.0
                img.put(x, y, (g, g, g, line[s + 1] / 255.0))
            else:
                img.put(x, y, (line[s] / 255.0, line[s + 1] / 255.0, line[s + 2] / 255.0,
                               line[s + 3] / 255.0 if bpp == 4 else 1.0))
    return img


# --- periodic noise, for textures that tile seamlessly -------------------------------------

class PeriodicNoise:
    """Value noise on a lattice that wraps every (px, py) cells."""

    def __init__(self, px, py, seed):
        rnd = random.Random(seed)
        self.px, self.py = px, py
        self.v = [[rnd.random() for _ in range(px)] for _ in range(py)]

    def __call__(self, u, v):
        """u, v in lattice units; result 0..1, smooth."""
        x0, y0 = math.floor(u), math.floor(v)
        tx, ty = u - x0, v - y0
        tx = tx * tx * (3 - 2 * tx)
        ty = ty * ty * (3 - 2 * ty)
        xa, xb = int(x0) % self.px, int(x0 + 1) % self.px
        ya, yb = int(y0) % self.py, int(y0 + 1) % self.py
        a = self.v[ya][xa] + (self.v[ya][xb] - self.v[ya][xa]) * tx
        b = self.v[yb][xa] + (self.v[yb][xb] - self.v[yb][xa]) * tx
        return a + (b - a) * ty


def load_bmp(path):
    """Reads 24-bit uncompressed BMPs such as those written above."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack("<I", data[10:14])[0]
    w, h, _planes, bits, comp = struct.unpack("<iiHHI", data[18:34])
    if bits != 24 or comp != 0:
        raise ValueError("unsupported BMP " + path)
    stride = (w * 3 + 3) & ~3
    img = Img(w, abs(h))
    for row in range(abs(h)):
        y = abs(h) - 1 - row if h > 0 else row
        s = offset + row * stride
        for x in range(w):
            b, g, r = data[s + 3 * x:s + 3 * x + 3]
            img.put(x, y, (r / 255.0, g / 255.0, b / 255.0, 1.0))
    return img


def load_image(path):
    """PNG and BMP directly; anything else (the JPEG) through ImageMagick."""
    low = path.lower()
    if low.endswith(".png"):
        return load_png(path)
    if low.endswith(".bmp"):
        return load_bmp(path)
    import os
    import subprocess
    import tempfile
    fd, tmp = tempfile.mkstemp(suffix=".png")
    os.close(fd)
    try:
        subprocess.run(["convert", path, "PNG24:" + tmp], check=True)
        return load_png(tmp)
    finally:
        os.remove(tmp)
