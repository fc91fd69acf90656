#!/usr/bin/python3
"""An X client that owns the clipboard, offers text and one more target and never answers a
request for that one, as a hung application would.

stalled_owner.py TEXT STALLED_TARGET  prints "owner" once it owns the clipboard, then serves
until it is killed.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

text, stalled = sys.argv[1].encode(), sys.argv[2]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard = d.intern_atom("CLIPBOARD")
targets = d.intern_atom("TARGETS")
utf8 = d.intern_atom("UTF8_STRING")
plain = d.intern_atom("text/plain;charset=utf-8")
hung = d.intern_atom(stalled)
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
    if e.target == hung:
        continue  # never answered
    prop = e.property or e.target
    if e.target == targets:
        # The stalled one first: the formats after it must still be read.
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, hung, utf8, plain])
    elif e.target in (utf8, plain):
        e.requestor.change_property(prop, e.target, 8, text)
    else:
        prop = X.NONE
    e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                 target=e.target, property=prop), 0)
    d.flush()
