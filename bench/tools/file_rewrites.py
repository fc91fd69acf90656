#!/usr/bin/env python3
"""Counts the rewrites of one file: renames onto its name in its directory (a save through a file
beside it), as inotify reports them.

file_rewrites.py DIRECTORY NAME   prints "ready" once it watches, then, when its standard input
                                  ends, the number of rewrites seen since.
"""
import ctypes
import os
import select
import struct
import sys

IN_MOVED_TO = 0x00000080
IN_NONBLOCK = 0o4000

libc = ctypes.CDLL(None, use_errno=True)
directory, name = sys.argv[1], sys.argv[2].encode()
fd = libc.inotify_init1(IN_NONBLOCK)
if fd < 0 or libc.inotify_add_watch(fd, directory.encode(), IN_MOVED_TO) < 0:
    sys.exit("inotify: %s" % os.strerror(ctypes.get_errno()))
print("ready", flush=True)

count = 0


def drain():
    global count
    while True:
        try:
            data = os.read(fd, 65536)
        except BlockingIOError:
            return
        at = 0
        while at < len(data):
            _, _, _, length = struct.unpack_from("iIII", data, at)
            if data[at + 16:at + 16 + length].rstrip(b"\0") == name:
                count += 1
            at += 16 + length


while True:
    ready, _, _ = select.select([fd, sys.stdin], [], [])
    drain()
    if sys.stdin in ready and not sys.stdin.buffer.read1(4096):
        break
drain()
print(count, flush=True)
