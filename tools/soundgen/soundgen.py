#!/usr/bin/env python3
"""Writes the activation sound: a soft two-note chime, G5 then C6, as a mono 22050 Hz 16-bit
PCM WAVE of exactly 23852 samples (47748 bytes).

usage: soundgen.py OUTPUT.wav

Each note is a sine with two quiet overtones and a slightly detuned bell partial, a short
raised-cosine attack (no click at the start) and an exponential decay. The whole sound fades to
silence over its last 60 ms, so it ends on zero and never clicks when the player stops. The
output is deterministic: running the script again gives the same bytes.
"""
import math
import struct
import sys

RATE = 22050
SAMPLES = 23852
PEAK = 0.5  # -6 dBFS: pleasant next to other desktop sounds, far from clipping

# (start in seconds, fundamental in Hz, decay time constant in seconds, loudness)
NOTES = [
    (0.000, 783.99, 0.22, 0.85),  # G5
    (0.150, 1046.50, 0.30, 1.00),  # C6
]
# (multiple of the fundamental, relative level, extra decay factor)
PARTIALS = [(1.0, 1.0, 1.0), (2.0, 0.25, 1.8), (3.0, 0.08, 2.6), (4.07, 0.04, 3.5)]
ATTACK = 0.008
FADE_OUT = 0.060


def note_sample(t, frequency, tau, loudness):
    if t < 0:
        return 0.0
    attack = 0.5 - 0.5 * math.cos(math.pi * t / ATTACK) if t < ATTACK else 1.0
    value = 0.0
    for multiple, level, faster in PARTIALS:
        value += level * math.exp(-t * faster / tau) * math.sin(2 * math.pi * frequency * multiple * t)
    return loudness * attack * value


def render():
    raw = []
    for n in range(SAMPLES):
        t = n / RATE
        raw.append(sum(note_sample(t - start, f, tau, loud) for start, f, tau, loud in NOTES))
    fade_samples = int(FADE_OUT * RATE)
    for i in range(fade_samples):
        n = SAMPLES - fade_samples + i
        raw[n] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / fade_samples)
    scale = PEAK * 32767 / max(abs(v) for v in raw)
    return [int(round(v * scale)) for v in raw]


def wave_image(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    image = wave_image(render())
    assert len(image) == 47748, len(image)
    with open(sys.argv[1], "wb") as out:
        out.write(image)


if __name__ == "__main__":
    main()
