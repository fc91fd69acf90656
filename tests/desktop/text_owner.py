#!/usr/bin/python3
"""An X client that owns the clipboard and answers each text target with bytes of its own, as
toolkits do (GTK: UTF8_STRING with LF, text/plain with CR LF; Chromium: UTF-8 under STRING).

text_owner.py [--vanish|--refuse] TARGET=FILE ...  prints "owner" once it owns the clipboard, then
serves each TARGET the bytes of its FILE until it loses the clipboard. With --vanish it lists its
targets and ends at the first request for data, answering nothing; with --refuse it lists them
and refuses every request for data.
"""
import os
import sys

from Xlib import X, Xatom, display
from selection_owner import own_clipboard, serve

args = sys.argv[1:]
mode = args[0] if args and args[0] in ("--vanish", "--refuse") else ""
if mode:
    args = args[1:]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
targets = d.intern_atom("TARGETS")
served = {}
for arg in args:
    name, path = arg.rsplit("=", 1)  # a target may hold "=", the file does not
    with open(path, "rb") as f:
        served[d.intern_atom(name)] = f.read()


def answer(e, prop):
    if e.target == targets:
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets] + list(served))
    elif mode == "--vanish":
        os._exit(0)
    elif e.target in served and mode != "--refuse":
        e.requestor.change_property(prop, e.target, 8, served[e.target])
    else:
        return False
    return True


own_clipboard(d, window)
serve(d, answer)
