"""Sounds: wind-and-sea ambience, rotor loop, checkpoint chime and the six crew radio lines.

Everything is mono 16-bit 22050 Hz. The two loops are built so their last
sample runs straight into their first: periodic parts have a whole number of
cycles in the loop, and noise is cross-faded from the tail into the head.
The crew lines are spoken by espeak-ng and put through a radio filter with sox.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

from meshkit import content_path, write_json

RATE = 22050


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak  # about -1 dBFS
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767))) for s in samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        data = w.readframes(w.getnframes())
    return [v / 32768 for v in struct.unpack(f"<{len(data) // 2}h", data)]


def save_sound(name, samples, looping):
    base = content_path(f"/Game/Harbour/{name}")
    write_wav(base + ".wav", samples)
    write_json(base + ".sound.json", {"looping": looping, "volume": 1.0})
    print(f"{name}: {len(samples) / RATE:.2f} s{' loop' if looping else ''}")


# ---------------------------------------------------------------- building blocks

class OnePole:
    def __init__(self, cutoff):
        self.a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
        self.y = 0.0

    def low(self, x):
        self.y += self.a * (x - self.y)
        return self.y


def filtered_noise(n, rng, low_cut, high_cut, stages=2):
    """Band of noise: cascaded one-pole low passes minus a lower one."""
    lows = [OnePole(high_cut) for _ in range(stages)]
    highs = [OnePole(low_cut) for _ in range(stages)]
    out = []
    for _ in range(n):
        x = rng.uniform(-1, 1)
        lo = x
        for f in lows:
            lo = f.low(lo)
        hi = lo
        for f in highs:
            hi = f.low(hi)
        out.append(lo - hi)
    return out


def seamless_noise(length, fade, rng, low_cut, high_cut):
    """Noise that loops: the extra tail is cross-faded over the head."""
    raw = filtered_noise(length + fade + 2000, rng, low_cut, high_cut)[2000:]  # skip the filters' warm-up
    out = raw[:length]
    for i in range(fade):
        t = i / fade
        out[i] = raw[i] * math.sin(t * math.pi / 2) + raw[length + i] * math.cos(t * math.pi / 2)
    return out


# ---------------------------------------------------------------- ambience and rotor

def wind_and_sea(seconds=8.0):
    n = int(RATE * seconds)
    rng = random.Random(1)
    surf = seamless_noise(n, 8000, rng, 60, 700)
    hiss = seamless_noise(n, 8000, rng, 900, 4000)
    wind = seamless_noise(n, 8000, rng, 250, 1400)
    out = []
    for i in range(n):
        t = i / RATE
        # waves break twice per loop, wind gusts on a slower, offset swell
        wave_a = 0.5 + 0.5 * math.sin(2 * math.pi * (t / seconds * 2) - 1.2)
        wave_b = 0.5 + 0.5 * math.sin(2 * math.pi * (t / seconds * 3) + 0.7)
        gust = 0.55 + 0.45 * math.sin(2 * math.pi * t / seconds) * math.sin(2 * math.pi * t / seconds * 2 + 0.4)
        out.append(surf[i] * (0.35 + 0.65 * wave_a ** 2) * 1.6 + hiss[i] * (0.1 + 0.5 * wave_b ** 3)
                   + wind[i] * gust * 0.9)
    return out


def rotor(seconds=4.0):
    """Four blades at 5.75 turns per second: 23 slaps a second, 92 in the loop."""
    n = int(RATE * seconds)
    rng = random.Random(2)
    out = [0.0] * n
    slaps = int(23 * seconds)
    slap = filtered_noise(int(0.06 * RATE), rng, 80, 900)
    for k in range(slaps):
        start = int(round(k * n / slaps))
        strength = 1.0 if k % 4 == 0 else 0.82  # one blade a touch heavier keeps it from sounding synthetic
        for i in range(int(0.06 * RATE)):
            t = i / RATE
            env = (1 - math.exp(-t / 0.002)) * math.exp(-t / 0.014)
            thump = math.sin(2 * math.pi * 72 * t) * math.exp(-t / 0.02)
            out[(start + i) % n] += strength * (slap[i] * env * 3.0 + thump * 0.55)
    bed = seamless_noise(n, 4000, rng, 120, 2500)
    for i in range(n):
        t = i / RATE
        whine = 0.045 * math.sin(2 * math.pi * 1250 * t) + 0.02 * math.sin(2 * math.pi * 2500 * t + 0.3)
        tail = 0.06 * math.sin(2 * math.pi * 105 * t) + 0.03 * math.sin(2 * math.pi * 210 * t)
        out[i] += bed[i] * 0.22 + whine + tail
    return out


def chime():
    """Two bell strokes, a fifth apart."""
    n = int(RATE * 1.3)
    out = [0.0] * n
    for start, freq in ((0.0, 1318.5), (0.13, 1975.5)):
        for ratio, amp, decay in ((1.0, 1.0, 0.45), (2.76, 0.35, 0.18), (5.4, 0.12, 0.08), (0.5, 0.25, 0.6)):
            for i in range(int(start * RATE), n):
                t = i / RATE - start
                out[i] += amp * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t / decay) * min(1.0, t / 0.003)
    return out


# ---------------------------------------------------------------- crew voices

LINES = [
    # key, voice, words (what its subtitle says: the pilot warns of light turbulence, ...)
    ("CREW_HARBOUR", "en-gb", "Harbour in sight. Light turbulence over the quays."),
    ("CREW_LIGHTHOUSE", "en-gb", "There's the lighthouse. Right on time, good timing."),
    ("CREW_WAYPOINT", "en-us", "Copy that. Waypoint recorded."),
    ("RELIEF_RESCUE_PICKUP", "en-us", "Keep moving, everyone! To the helicopter!"),
    ("RELIEF_RESCUE_SHELTER", "en-gb", "Welcome aboard, everyone. We'll get you to shelter."),
    ("CREW_SAFE_ASHORE", "en-gb", "Passenger safe ashore. Nicely done, well flown."),
]


def radio_line(voice, words, scratch):
    spoken = os.path.join(scratch, "spoken.wav")
    radio = os.path.join(scratch, "radio.wav")
    variant = "+m3" if voice == "en-gb" else "+f2"
    subprocess.run(["espeak-ng", "-v", voice + variant, "-s", "172", "-p", "45", "-w", spoken, words], check=True)
    subprocess.run(["sox", "-D", spoken, "-r", str(RATE), "-c", "1", "-b", "16", radio,
                    "highpass", "380", "lowpass", "3000", "overdrive", "6", "10", "compand", "0.01,0.2", "-60,-40,-20,-8,0,-6",
                    "-5", "equalizer", "1800", "1q", "4", "norm", "-3"], check=True, capture_output=True)
    voice_samples = read_wav(radio)
    rng = random.Random(len(words))
    hiss = filtered_noise(len(voice_samples) + int(0.3 * RATE), rng, 500, 5000)
    key_up = [hiss[i] * 0.6 for i in range(int(0.09 * RATE))]  # squelch as the button goes down
    body = [v + hiss[len(key_up) + i] * 0.05 for i, v in enumerate(voice_samples)]
    tail = []
    for i in range(int(0.14 * RATE)):  # release: a short burst and a click
        t = i / RATE
        tail.append(hiss[len(key_up) + len(body) + i % 1000] * 0.5 * math.exp(-t / 0.05))
    return key_up + body + tail


def main():
    save_sound("AMB_HarbourWindSea", wind_and_sea(), True)
    save_sound("SFX_HarbourUtilityRotor", rotor(), True)
    save_sound("SFX_CheckpointSaved", chime(), False)
    with tempfile.TemporaryDirectory() as scratch:
        for key, voice, words in LINES:
            save_sound(key, radio_line(voice, words, scratch), False)


if __name__ == "__main__":
    main()
