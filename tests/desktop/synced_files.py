#!/usr/bin/env python3
"""Files of a profile as a sync engine delivers them from another machine: written beside the
target under a temporary name and renamed over it.

tree DIRECTORY NAME NUMBER:CLIPNAME ...   the tree file: the profile NAME (expanded) with its clips
clip DIRECTORY NUMBER TEXT                 the clip file C<NUMBER>.zvc with the text as "Text" and "Unicode"
lease DIRECTORY HOST PID TIME              the lease file of another machine's program
"""
import os
import struct
import sys

import clip_records
from clip_fixture import node


def deliver(path, data):
    directory, name = os.path.split(path)
    temporary = os.path.join(directory, ".syncthing.%s.tmp" % name)
    with open(temporary, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.rename(temporary, path)


def tree(directory, name, clips):
    directory = directory.rstrip("/") + "/"
    numbers = [int(clip.split(":", 1)[0]) for clip in clips]
    nodes = [node("P&%d&%s&0&" % (max(numbers, default=0), directory), name, 0, "Profile", True)]
    for clip in clips:
        number, clip_name = clip.split(":", 1)
        nodes.append(node("C&%s,2&19.12.2026 10:00:00&" % number, clip_name, 1, "Clip", False))
    deliver(directory + "Zorvex.zvp",
            struct.pack("<iHii", len(nodes), 1, len(nodes) + 1, 0) + b"\0" * 18 + b"".join(nodes))


def clip(directory, number, text):
    deliver(os.path.join(directory, "C%s.zvc" % number),
            clip_records.record(1, "Text", text.encode("cp1252") + b"\0")
            + clip_records.record(13, "Unicode", text.encode("utf-16-le") + b"\0\0"))


def lease(directory, host, pid, time):
    deliver(os.path.join(directory, ".korbalo-lease"),
            ("korbalo-lease 1\nhost=%s\nuser=jemand\npid=%s\nboot=fremder-boot\ntime=%s\nrenewal=1\n"
             % (host, pid, time)).encode())


def main():
    command, directory = sys.argv[1], sys.argv[2]
    if command == "tree":
        tree(directory, sys.argv[3], sys.argv[4:])
    elif command == "clip":
        clip(directory, sys.argv[3], sys.argv[4])
    elif command == "lease":
        lease(directory, sys.argv[3], sys.argv[4], sys.argv[5])
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
