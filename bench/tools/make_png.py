#!/usr/bin/env python3
"""Writes a PNG of random pixels of about the given size in MB (random data does not compress,
so the file is as large as its pixels): make_png.py <path> <MB>."""
import os
import struct
import sys
import zlib

path, mb = sys.argv[1], int(sys.argv[2])
side = int(((mb << 20) / 3) ** 0.5)
raw = b"".join(b"\0" + os.urandom(side * 3) for _ in range(side))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


with open(path, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))
