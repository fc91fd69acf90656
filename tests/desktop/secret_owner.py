#!/usr/bin/python3
"""An X client that owns the clipboard the way a password manager does: text marked with the
target x-kde-passwordManagerHint, and a log of every target it was asked for.

secret_owner.py TEXT HINT  prints "owner" once it owns the clipboard, then one line per request
("request TARGET"), and ends when another client takes the clipboard.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

text, hint_value = sys.argv[1].encode(), sys.argv[2].encode()
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard = d.intern_atom("CLIPBOARD")
targets = d.intern_atom("TARGETS")
utf8 = d.intern_atom("UTF8_STRING")
plain = d.intern_atom("text/plain")
plain_utf8 = d.intern_atom("text/plain;charset=utf-8")
hint = d.intern_atom("x-kde-passwordManagerHint")
window.set_selection_owner(clipboard, X.CurrentTime)
d.sync()
if d.get_selection_owner(clipboard) != window:
    sys.exit("could not take the clipboard")
print("owner", flush=True)

while True:
    e = d.next_event()
    if e.type == X.SelectionClear:
        sys.exit(0)
    if e.type != X.SelectionRequest:
        continue
    print("request", d.get_atom_name(e.target), flush=True)
    prop = e.property or e.target
    if e.target == targets:
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8, plain, plain_utf8, hint])
    elif e.target in (utf8, plain, plain_utf8):
        e.requestor.change_property(prop, e.target, 8, text)
    elif e.target == hint:
        e.requestor.change_property(prop, e.target, 8, hint_value)
    else:
        prop = X.NONE
    e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                 target=e.target, property=prop), 0)
    d.flush()
