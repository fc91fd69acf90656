#!/usr/bin/python3
"""An X client that owns the clipboard and offers targets named as office suites name theirs:
a long object descriptor, two text targets differing only in letter case (with different bytes),
a PIXMAP holding a resource id and the suite's mark of its own process id (which the suite reads
back to tell that the clipboard is its own).

names_owner.py LONG_NAME  prints "owner" once it owns the clipboard, then serves until it loses it.
"""
import os
import sys

from Xlib import X, Xatom, display
from selection_owner import own_clipboard, serve

long_name = sys.argv[1]
d = display.Display()
screen = d.screen()
window = screen.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
pixmap = window.create_pixmap(4, 4, screen.root_depth)
targets = d.intern_atom("TARGETS")
pixmap_atom = d.intern_atom("PIXMAP")
served = {
    d.intern_atom(long_name): b"<descriptor/>",
    d.intern_atom("text/plain;charset=utf-8"): b"klein geschrieben",
    d.intern_atom("text/plain;charset=UTF-8"): b"GROSS GESCHRIEBEN",
    d.intern_atom("UTF8_STRING"): b"klein geschrieben",
    d.intern_atom("application/x-libreoffice-internal-id-%d" % os.getpid()): b"\x01",
}


def answer(e, prop):
    if e.target == targets:
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, pixmap_atom] + list(served))
    elif e.target == pixmap_atom:
        e.requestor.change_property(prop, Xatom.PIXMAP, 32, [pixmap.id])
    elif e.target in served:
        e.requestor.change_property(prop, e.target, 8, served[e.target])
    else:
        return False
    return True


own_clipboard(d, window)
serve(d, answer)
