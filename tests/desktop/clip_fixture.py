#!/usr/bin/env python3
"""A profile that holds one clip of given records, written as the program writes them.

clip_fixture.py DIRECTORY NAME ID:FORMAT:DATAFILE ...
    writes DIRECTORY/Zorvex.zvp (the profile NAME with the clip "Vorlage") and its clip file
    DIRECTORY/C1.zvc with one record per argument (format id, format name, the file's bytes)
dib FILE WIDTH HEIGHT
    writes a packed 32-bit bottom-up DIB of known random pixels
"""
import random
import struct
import sys

import clip_records
from clipfiles import text, variant_text


def node(tag, name, depth, image, expanded):
    return (text(tag) + text(name) + struct.pack("<h", depth) + struct.pack("<H", 0) + variant_text(image)
            + struct.pack("<h", -1 if expanded else 0) + struct.pack("<H", 0) + struct.pack("<H", 0)
            + struct.pack("<h", 0))


def profile(directory, name, records):
    directory = directory.rstrip("/") + "/"
    with open(directory + "C1.zvc", "wb") as f:
        for record in records:
            format_id, format_name, data_file = record.split(":", 2)
            with open(data_file, "rb") as d:
                data = d.read()
            f.write(clip_records.record(int(format_id, 0), format_name, data))
    nodes = [node("P&1&%s&0&" % directory, name, 0, "Profile", True),
             node("C&1,%d&18.12.2026 10:00:00&" % len(records), "Vorlage", 1, "Clip", False)]
    with open(directory + "Zorvex.zvp", "wb") as f:
        f.write(struct.pack("<iHii", len(nodes), 1, len(nodes) + 1, 0) + b"\0" * 18 + b"".join(nodes))


def dib(path, width, height):
    random.seed(width * 31 + height)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, width * height * 4, 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + random.randbytes(width * height * 4))


def main():
    if sys.argv[1] == "dib":
        dib(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        profile(sys.argv[1], sys.argv[2], sys.argv[3:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
