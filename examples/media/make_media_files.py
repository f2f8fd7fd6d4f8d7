#!/usr/bin/env python3
"""Writes the clip and the sound of examples/media.zol: fan.avi, a turning three-bladed fan
(uncompressed 24-bit frames, no sound track, as the animation control plays them), and
alarm.wav, a short two-tone warning beep (8-bit mono PCM). Run from this folder."""
import math
import struct
import wave

SIZE = 40
FRAMES = 8
FPS = 12


def chunk(cid, data):
    pad = b"\0" if len(data) % 2 else b""
    return cid + struct.pack("<I", len(data)) + data + pad


def lst(kind, data):
    return chunk(b"LIST", kind + data)


def fan_frame(k):
    """Rows top to bottom of (r, g, b) pixels."""
    phase = k * (2 * math.pi / 3) / FRAMES
    c = (SIZE - 1) / 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            a = (math.atan2(dy, dx) - phase) % (2 * math.pi / 3)
            if r <= 4:
                px = (60, 60, 70)
            elif r <= 17 and a < 0.75:
                px = (30, 90, 200) if a < 0.6 else (20, 50, 130)
            elif 17.5 <= r <= 19:
                px = (90, 90, 100)
            else:
                px = (225, 225, 230)
            row.append(px)
        rows.append(row)
    return rows


def write_avi(name):
    stride = (SIZE * 3 + 3) & ~3
    frame_bytes = stride * SIZE
    avih = struct.pack("<14I", 1000000 // FPS, frame_bytes * FPS, 0, 0x10, FRAMES, 0, 1, frame_bytes,
                       SIZE, SIZE, 0, 0, 0, 0)
    strh = b"vidsDIB " + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, FPS, 0, FRAMES, frame_bytes,
                                     0xFFFFFFFF, 0, 0, 0, SIZE, SIZE)
    strf = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, frame_bytes, 0, 0, 0, 0)
    hdrl = chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf))
    movi = b"movi"
    index = b""
    for k in range(FRAMES):
        rows = fan_frame(k)
        data = b""
        for row in reversed(rows):  # bottom-up
            line = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
            data += line + b"\0" * (stride - len(line))
        index += b"00db" + struct.pack("<III", 0x10, len(movi), len(data))
        movi += chunk(b"00db", data)
    body = b"AVI " + lst(b"hdrl", hdrl) + chunk(b"LIST", movi) + chunk(b"idx1", index)
    with open(name, "wb") as f:
        f.write(chunk(b"RIFF", body))


def write_wav(name):
    rate = 8000
    samples = bytearray()
    for i in range(int(rate * 0.5)):
        t = i / rate
        freq = 880 if t < 0.25 else 660
        fade = min(1.0, (0.5 - t) * 40, t * 40)
        samples.append(int(128 + 90 * fade * math.sin(2 * math.pi * freq * t)))
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(samples))


if __name__ == "__main__":
    write_avi("fan.avi")
    write_wav("alarm.wav")
