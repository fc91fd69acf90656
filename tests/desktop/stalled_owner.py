#!/usr/bin/python3
"""An X client that owns the clipboard, offers text and one more target and never answers a
request for that one, as a hung application would.

stalled_owner.py TEXT STALLED_TARGET  prints "owner" once it owns the clipboard, then serves
until it is killed.
"""
import sys

from Xlib import X, Xatom, display
from selection_owner import own_clipboard, serve

text, stalled = sys.argv[1].encode(), sys.argv[2]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
targets = d.intern_atom("TARGETS")
utf8 = d.intern_atom("UTF8_STRING")
plain = d.intern_atom("text/plain;charset=utf-8")
hung = d.intern_atom(stalled)


def answer(e, prop):
    if e.target == hung:
        return None  # never answered
    if e.target == targets:
        # The stalled one after the text: what came before it is kept.
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8, plain, hung])
    elif e.target in (utf8, plain):
        e.requestor.change_property(prop, e.target, 8, text)
    else:
        return False
    return True


own_clipboard(d, window)
serve(d, answer)
