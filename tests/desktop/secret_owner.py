#!/usr/bin/python3
"""An X client that owns the clipboard the way a password manager does: text marked with the
target x-kde-passwordManagerHint, and a log of every target it was asked for.

secret_owner.py TEXT HINT  prints "owner" once it owns the clipboard, then one line per request
("request TARGET"), and ends when another client takes the clipboard.
"""
import sys

from Xlib import X, Xatom, display
from selection_owner import own_clipboard, serve

text, hint_value = sys.argv[1].encode(), sys.argv[2].encode()
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
targets = d.intern_atom("TARGETS")
utf8 = d.intern_atom("UTF8_STRING")
plain = d.intern_atom("text/plain")
plain_utf8 = d.intern_atom("text/plain;charset=utf-8")
hint = d.intern_atom("x-kde-passwordManagerHint")


def answer(e, prop):
    print("request", d.get_atom_name(e.target), flush=True)
    if e.target == targets:
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8, plain, plain_utf8, hint])
    elif e.target in (utf8, plain, plain_utf8):
        e.requestor.change_property(prop, e.target, 8, text)
    elif e.target == hint:
        e.requestor.change_property(prop, e.target, 8, hint_value)
    else:
        return False
    return True


own_clipboard(d, window)
serve(d, answer)
