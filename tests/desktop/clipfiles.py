#!/usr/bin/env python3
"""Files of the program for the desktop tests.

tree FILE NAME DIRECTORY       write a tree file with one empty profile
records FILE                   list the records of a clip file: id, name, size, sha256 of the data
data FILE NAME                 write the data of the record NAME to standard output
dib FILE PNG                   compare the pixels of the record "DIB" with those of the PNG file
png FILE WIDTH HEIGHT          write a PNG of known random pixels
bmp PNG FILE                   write a bitmap file of the PNG's pixels
clips FILE                     list the clips of a tree file: clip number and format count
texts FILE                     list the text records of a clip file: name, sha256 of the text it
                               holds (UTF-8) and its first line (at most 16 characters)
changes TAG FILE...            the number of distinct changes "TAG Nr. <n>" the clip files hold;
                               fails naming a clip whose text records hold more than one change
                               or a text of another kind
"""
import hashlib
import os
import random
import re
import struct
import sys
import zlib

import clip_records


def text(value):
    raw = value.encode("cp1252")
    return struct.pack("<H", len(raw)) + raw


def variant_text(value):
    return struct.pack("<H", 8) + text(value)


def tree(path, name, directory):
    empty_record = b"\0" * 18
    tag = "P&0&%s&0&" % directory
    record = (text(tag) + text(name) + struct.pack("<h", 0) + struct.pack("<H", 0) + variant_text("Profile")
              + struct.pack("<h", -1) + struct.pack("<H", 0) + struct.pack("<H", 0) + struct.pack("<h", 0))
    with open(path, "wb") as f:
        f.write(struct.pack("<iHii", 1, 1, 2, 0) + empty_record + record)


def record_text(name, data):
    """The text a record holds, or None for a record that is no text."""
    if name == "Unicode":
        return data.decode("utf-16-le", "replace").split("\0")[0]
    if name in ("Text", "OemText"):
        return data.split(b"\0")[0].decode("cp1252" if name == "Text" else "cp850", "replace")
    if name in ("UTF8_STRING", "STRING", "TEXT") or name.startswith("text/plain"):
        return data.decode("utf-8", "replace")
    return None


def records(path):
    with open(path, "rb") as f:
        return clip_records.read_records(f.read())


def png_pixels(path):
    """RGB(A) rows of a PNG file of colour type 2 or 6, 8 bits, no interlace."""
    with open(path, "rb") as f:
        data = f.read()
    position = 8
    idat = b""
    while position < len(data):
        (length, kind) = struct.unpack_from(">I4s", data, position)
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unsupported PNG"
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    offset = 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def dib_pixels(dib):
    (header, width, height, planes, bits, compression) = struct.unpack_from("<IiiHHI", dib, 0)
    assert bits in (24, 32) and compression == 0, "unexpected DIB: %d bits, compression %d" % (bits, compression)
    channels = bits // 8
    stride = (width * channels + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = abs(height) - 1 - y if height > 0 else y
        start = header + source * stride
        rows.append([(dib[start + x * channels + 2], dib[start + x * channels + 1], dib[start + x * channels])
                     for x in range(width)])
    return width, abs(height), rows


def write_png(path, width, height, raw=None, level=-1):
    """An RGB PNG of the rows (filter byte first); seeded noise when none are given."""
    if raw is None:
        random.seed(width * 7919 + height)
        raw = b"".join(b"\0" + bytes(random.getrandbits(8) for _ in range(width * 3)) for _ in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


def write_bmp(path, png):
    """A 24-bit bitmap file of the PNG's pixels, bottom-up."""
    width, height, rows = png_pixels(png)
    stride = (width * 3 + 3) & ~3
    pixels = b"".join(bytes(v for r, g, b in row for v in (b, g, r)).ljust(stride, b"\0") for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels)


def write_large_png(path, side):
    """A square of noise that hardly compresses, quickly: side * side * 3 bytes of PNG or so."""
    write_png(path, side, side, b"".join(b"\0" + os.urandom(side * 3) for _ in range(side)), 1)


def main():
    command = sys.argv[1]
    if command == "tree":
        tree(sys.argv[2], sys.argv[3], sys.argv[4])
    elif command == "records":
        for format_id, name, data in records(sys.argv[2]):
            print("%d\t%s\t%d\t%s" % (format_id, name, len(data), hashlib.sha256(data).hexdigest()))
    elif command == "data":
        for _, name, data in records(sys.argv[2]):
            if name == sys.argv[3]:
                sys.stdout.buffer.write(data)
                return 0
        return 1
    elif command == "dib":
        dib = next((data for _, name, data in records(sys.argv[2]) if name == "DIB"), None)
        if dib is None:
            print("no DIB record", file=sys.stderr)
            return 1
        if dib_pixels(dib) != png_pixels(sys.argv[3]):
            print("the DIB's pixels differ from the PNG's", file=sys.stderr)
            return 1
    elif command == "clips":
        # A clip's tag: "C&" number "," format count "&" time "&" information.
        with open(sys.argv[2], "rb") as f:
            for number, count in re.findall(rb"C&(\d+),(-?\d+)&", f.read()):
                print("%s\t%s" % (number.decode(), count.decode()))
    elif command == "texts":
        for _, name, data in records(sys.argv[2]):
            value = record_text(name, data)
            if value is not None:
                print("%s\t%s\t%s" % (name, hashlib.sha256(value.encode()).hexdigest(), value.split("\n")[0][:16]))
    elif command == "changes":
        kept = set()
        for path in sys.argv[3:]:
            values = {record_text(name, data) for _, name, data in records(path)} - {None}
            numbers = {m.group(1) for m in (re.fullmatch(re.escape(sys.argv[2]) + r" Nr\. (\d+)", v) for v in values) if m}
            if len(numbers) != 1 or len(values) != 1:
                print("%s holds %s" % (path, sorted(values)), file=sys.stderr)
                return 1
            kept |= numbers
        print(len(kept))
    elif command == "png":
        write_png(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif command == "bmp":
        write_bmp(sys.argv[3], sys.argv[2])
    elif command == "large-png":
        write_large_png(sys.argv[2], int(sys.argv[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
