#!/usr/bin/env python3
"""Makes resources/export-sound.mp3, the short chime played when a report page is exported.

Two soft sine notes (a rising fifth) with a quick attack and an exponential decay, 0.4 s in all,
encoded once with lame (Debian package "lame"). The MP3 is committed; the build only embeds it, so
this script is run by hand when the sound is to change.
Usage: python3 scripts/make-export-sound.py
"""
import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 22050
NOTES = [(0.00, 880.0), (0.12, 1318.5)]  # start (s), frequency (Hz)
LENGTH = 0.40
ATTACK = 0.005
DECAY = 0.09  # time constant (s)
VOLUME = 0.35


def sample(t):
    value = 0.0
    for start, frequency in NOTES:
        local = t - start
        if local < 0:
            continue
        envelope = min(1.0, local / ATTACK) * math.exp(-local / DECAY)
        value += envelope * (math.sin(2 * math.pi * frequency * local)
                             + 0.25 * math.sin(4 * math.pi * frequency * local))
    return VOLUME * value / 1.25


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "resources", "export-sound.mp3")
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, sample(i / RATE))) * 32767))
                      for i in range(int(LENGTH * RATE)))
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "export.wav")
        with wave.open(wav, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)
        subprocess.run(["lame", "--silent", "--noreplaygain", "-m", "m", "-b", "48", wav, target], check=True)
    print(target, os.path.getsize(target), "bytes")


if __name__ == "__main__":
    main()
