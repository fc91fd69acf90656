#!/usr/bin/python3
"""Presses a key combination through XTEST and prints the milliseconds until a window of the
given title is mapped on the root window (a popup with override-redirect maps there directly).

    key_to_map.py TITLE KEYSYM [MODIFIER_KEYSYM ...] [--timeout SECONDS]
"""
import select
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest


def named(window, title):
    try:
        return window.get_wm_name() == title
    except Exception:  # gone again
        return False


def main():
    args = sys.argv[1:]
    timeout = 10.0
    if "--timeout" in args:
        i = args.index("--timeout")
        timeout = float(args[i + 1])
        del args[i:i + 2]
    title, key, modifiers = args[0], args[1], args[2:]
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    codes = [d.keysym_to_keycode(XK.string_to_keysym(name)) for name in modifiers + [key]]
    start = time.monotonic()
    for code in codes:
        xtest.fake_input(d, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, code)
    d.flush()
    while time.monotonic() - start < timeout:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify and named(event.window, title):
                print(round((time.monotonic() - start) * 1000, 1))
                return 0
        select.select([d], [], [], 0.05)
    print("no window was mapped", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
