#!/usr/bin/env python3
"""Writes resources/art/select.wav: RIFF WAVE, PCM, mono, 22050 Hz, 8 bit,
11.6 s. An ominous low drone (two detuned low tones with a slow beat and a
rumble) under three tolls of a low bell; fades in and out.
Standard library only; deterministic."""
import math
import os
import random
import struct
import wave

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "select.wav"))
RATE = 22050
SECONDS = 11.6
N = int(RATE * SECONDS)          # 255780 samples

# A low bell: inharmonic partials (ratio to the strike tone, level, decay in s).
BELL_PARTIALS = [(0.5, 0.55, 4.0), (1.0, 1.0, 2.6), (1.19, 0.55, 2.0), (1.5, 0.45, 1.6),
                 (2.0, 0.35, 1.2), (2.52, 0.25, 0.9), (3.01, 0.18, 0.7), (4.17, 0.10, 0.45)]
TOLLS = [(0.6, 110.0, 1.0), (4.4, 103.8, 0.9), (8.2, 98.0, 0.85)]   # (start s, strike Hz, level)


def main():
    rng = random.Random(1234)
    samples = []
    rumble = 0.0
    for i in range(N):
        t = i / RATE
        # Drone: 55 Hz and 55.7 Hz (slow beat), a fifth above, faint octave.
        beat = 0.75 + 0.25 * math.sin(2 * math.pi * 0.18 * t)
        d = (0.55 * math.sin(2 * math.pi * 55.0 * t)
             + 0.45 * math.sin(2 * math.pi * 55.7 * t + 0.7)
             + 0.22 * math.sin(2 * math.pi * 82.4 * t + 1.3)
             + 0.10 * math.sin(2 * math.pi * 110.3 * t)) * beat
        # Rumble: low-passed noise.
        rumble += 0.02 * (rng.uniform(-1, 1) - rumble)
        d += 2.2 * rumble
        # Bell tolls.
        b = 0.0
        for start, f0, level in TOLLS:
            dt = t - start
            if dt < 0:
                continue
            attack = min(1.0, dt / 0.004)
            for ratio, amp, decay in BELL_PARTIALS:
                b += level * amp * attack * math.exp(-dt / decay) * math.sin(2 * math.pi * f0 * ratio * dt)
        # Overall envelope: fade in over 1.5 s, out over the last 2 s.
        env = min(1.0, t / 1.5) * min(1.0, (SECONDS - t) / 2.0)
        v = 0.42 * d * env + 0.30 * b * min(1.0, (SECONDS - t) / 0.5)
        v = math.tanh(v * 1.3)               # soft limit
        samples.append(max(0, min(255, int(round(128 + 120 * v)))))
    with wave.open(OUT, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)                     # 8 bit, unsigned
        w.setframerate(RATE)
        w.setcomptype("NONE", "not compressed")
        w.writeframes(bytes(samples))
    print("wrote", OUT, N, "samples")


if __name__ == "__main__":
    main()
