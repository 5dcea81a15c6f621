# SPDX-License-Identifier: MIT
"""Synthesises the three sound cues as 16-bit mono PCM WAVE files of fixed sizes."""

import math
import random
import struct


def wave_bytes(samples, rate):
    """A RIFF WAVE image holding only a 16-byte "fmt " chunk and a "data" chunk."""
    data = b"".join(struct.pack("<h", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def _finish(signal, rate, peak=0.7, fade_in=0.004, fade_out=0.02):
    """Normalises to a safe peak and fades both ends to silence, so nothing clicks or clips."""
    n = len(signal)
    top = max(abs(v) for v in signal) or 1.0
    fi = max(1, int(fade_in * rate))
    fo = max(1, int(fade_out * rate))
    out = []
    for i, v in enumerate(signal):
        g = 1.0
        if i < fi:
            g = 0.5 - 0.5 * math.cos(math.pi * i / fi)
        if i >= n - fo:
            g *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / fo)
        out.append(int(round(v / top * peak * 32767 * g)))
    return out


def _bell(t, freq, decay, rate):
    """A struck bell: a few slightly inharmonic partials with their own decays; partials at or
    above the Nyquist limit are left out, since they would fold back as harsh tones."""
    v = 0.0
    for ratio, level, life in ((1.0, 1.0, 1.0), (2.76, 0.35, 0.45), (5.40, 0.15, 0.25)):
        if freq * ratio < 0.45 * rate:
            v += level * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t / (decay * life))
    return v


def move_cue():
    """The move cue (IDR_SOUND_MOVE): a soft upward glide with a breath of filtered noise, as a tile slides."""
    rate, count = 11025, 5230 // 2
    rng = random.Random(140)
    phase, low, sig = 0.0, 0.0, []
    for i in range(count):
        x = i / (count - 1)
        freq = 260 + 360 * x * x
        phase += 2 * math.pi * freq / rate
        env = math.sin(math.pi * x) ** 1.5
        low += 0.12 * (rng.uniform(-1, 1) - low)  # one-pole low-pass: a soft whoosh
        sig.append(env * (0.8 * math.sin(phase) + 0.2 * math.sin(2 * phase) + 0.9 * low))
    return wave_bytes(_finish(sig, rate, peak=0.55), rate)


def vanish_cue():
    """The removal cue (IDR_SOUND_REMOVE): a sparkly descending chime of four bell notes."""
    rate, count = 11025, 17104 // 2
    notes = [(0.000, 2093.0), (0.090, 1568.0), (0.180, 1318.5), (0.270, 1046.5)]
    sig = []
    for i in range(count):
        t = i / rate
        v = 0.0
        for start, freq in notes:
            if t >= start:
                v += _bell(t - start, freq, 0.16, rate)
        sig.append(v)
    return wave_bytes(_finish(sig, rate, peak=0.65, fade_out=0.06), rate)


def spawn_cue():
    """The refill cue (IDR_SOUND_REFILL): a gentle two-note pop as new tiles arrive."""
    rate, count = 8000, 5062 // 2
    notes = [(0.000, 523.25), (0.120, 783.99)]
    phases = [0.0, 0.0]
    sig = []
    for i in range(count):
        t = i / rate
        v = 0.0
        for n, (start, freq) in enumerate(notes):
            if t >= start:
                u = t - start
                # a quick downward pitch flick at the onset gives the "pop"
                phases[n] += 2 * math.pi * freq * (1 + 0.25 * math.exp(-u / 0.008)) / rate
                v += math.sin(phases[n]) * math.exp(-u / 0.05) * min(1.0, u / 0.003)
        sig.append(v)
    return wave_bytes(_finish(sig, rate, peak=0.6, fade_out=0.03), rate)


SOUNDS = {
    "sound138.wav": spawn_cue,
    "sound140.wav": move_cue,
    "sound141.wav": vanish_cue,
}
