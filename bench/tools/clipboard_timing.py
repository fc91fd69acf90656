#!/usr/bin/env python3
"""Times one clipboard step precisely, in milliseconds, without a shell's process starts in the
measured span:
  clipboard_timing.py capture PROFILE FILE TYPE BYTES   copies FILE under TYPE with xclip and waits
                                                        (polling every millisecond) until a new
                                                        clip file in PROFILE holds BYTES; timed
                                                        from the moment xclip owns the clipboard
                                                        (the X server's XFixes notice, which the
                                                        program gets too), so that xclip's own
                                                        start and its reading of FILE are not
                                                        counted
  clipboard_timing.py read TYPE OUT [SELECTION]         `xclip -o` of TYPE into OUT, until it ends
                                                        (from CLIPBOARD, or PRIMARY …)
  clipboard_timing.py warm MB                           touches and frees MB of memory, untimed
  clipboard_timing.py wl-capture PROFILE FILE TYPE BYTES the same as capture on a Wayland
                                                        compositor with wl-copy, timed from its
                                                        start (its own reading of FILE counts)
  clipboard_timing.py wl-read TYPE OUT [primary]        `wl-paste` of TYPE into OUT, until it ends

Before every timed step the benchmarks warm as much memory as the step will fill: on a virtual
machine whose host takes freed memory back and backs it again only when touched, whichever side
got such pages first would be slowed by something that is neither the program nor xclip.
"""
import glob
import os
import select
import subprocess
import sys
import time

from Xlib import display
from Xlib.ext import xfixes


def clips(profile):
    return set(glob.glob(os.path.join(profile, "C*.zvc")))


def owner_changed(connection, started):
    """The time the X server reports a new owner of CLIPBOARD."""
    while time.monotonic() < started + 30:
        while connection.pending_events():
            # python-xlib builds its own class for the extension's event: known by its name.
            if type(connection.next_event()).__name__ == "SetSelectionOwnerNotify":
                return time.monotonic()
        select.select([connection.fileno()], [], [], 0.5)
    sys.exit("xclip did not take the clipboard within 30 s")


def wait_for_clip(profile, before, start, expected):
    deadline = start + 120
    clip = None
    while time.monotonic() < deadline:
        if clip is None:
            new = clips(profile) - before
            clip = max(new, key=os.path.getmtime) if new else None
        try:
            if clip is not None and os.stat(clip).st_size >= expected:
                return (time.monotonic() - start) * 1000
        except FileNotFoundError:
            clip = None
        time.sleep(0.001)
    sys.exit("no complete clip file within 120 s")


def capture(profile, path, mime, expected):
    before = clips(profile)
    connection = display.Display()
    connection.xfixes_query_version()  # the extension answers nothing before
    connection.xfixes_select_selection_input(connection.screen().root, connection.intern_atom("CLIPBOARD"),
                                             xfixes.XFixesSetSelectionOwnerNotifyMask)
    connection.sync()
    # xclip stays to serve the selection: it must not hold our output open.
    copying = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", mime, "-i", path],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = owner_changed(connection, time.monotonic())
    if copying.wait() != 0:
        sys.exit("xclip could not copy " + path)
    return wait_for_clip(profile, before, start, expected)


def wl_capture(profile, path, mime, expected):
    before = clips(profile)
    start = time.monotonic()
    # wl-copy goes to the background to serve once it has taken the clipboard.
    with open(path, "rb") as source:
        if subprocess.run(["wl-copy", "-t", mime], stdin=source, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            sys.exit("wl-copy could not copy " + path)
    return wait_for_clip(profile, before, start, expected)


def read(mime, out, selection="clipboard"):
    start = time.monotonic()
    with open(out, "wb") as target:
        subprocess.run(["xclip", "-selection", selection, "-o", "-t", mime], stdout=target, check=True)
    return (time.monotonic() - start) * 1000


def wl_read(mime, out, selection="clipboard"):
    start = time.monotonic()
    with open(out, "wb") as target:
        subprocess.run(["wl-paste", "-n", "-t", mime] + (["-p"] if selection == "primary" else []),
                       stdout=target, check=True)
    return (time.monotonic() - start) * 1000


def warm(megabytes):
    block = bytearray(b"\1") * (megabytes << 20)  # written, so every page is touched
    del block


command = sys.argv[1]
if command == "capture":
    print("%d" % round(capture(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]))))
elif command == "read":
    print("%d" % round(read(*sys.argv[2:5])))
elif command == "wl-capture":
    print("%d" % round(wl_capture(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]))))
elif command == "wl-read":
    print("%d" % round(wl_read(*sys.argv[2:5])))
elif command == "warm":
    warm(int(sys.argv[2]))
else:
    sys.exit(__doc__)
