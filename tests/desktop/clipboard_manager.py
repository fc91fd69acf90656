#!/usr/bin/python3
"""A clipboard manager as the desktop's would be, reduced to the hand-over at an owner's exit: it
owns CLIPBOARD_MANAGER and, when an owner asks it to SAVE_TARGETS, reads the targets of the
clipboard from that owner before it answers.

clipboard_manager.py FILE  prints "manager" once it owns CLIPBOARD_MANAGER; for each hand-over
writes the clipboard's targets to FILE, one a line.
clipboard_manager.py FILE silent  a stuck manager: answers nothing, writes the target of each
request it gets to FILE, one a line.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

out = sys.argv[1]
silent = sys.argv[2:] == ["silent"]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
manager = d.intern_atom("CLIPBOARD_MANAGER")
clipboard = d.intern_atom("CLIPBOARD")
targets = d.intern_atom("TARGETS")
save_targets = d.intern_atom("SAVE_TARGETS")
kept = d.intern_atom("KEPT_TARGETS")
window.set_selection_owner(manager, X.CurrentTime)
d.sync()
if d.get_selection_owner(manager) != window:
    sys.exit("could not take CLIPBOARD_MANAGER")
print("manager", flush=True)


def clipboard_targets(time):
    window.convert_selection(clipboard, targets, kept, time)
    d.flush()
    while True:
        e = d.next_event()
        if e.type == X.SelectionNotify and e.selection == clipboard:
            break
    if e.property == X.NONE:
        return []
    value = window.get_full_property(kept, Xatom.ATOM)
    return [d.get_atom_name(atom) for atom in (value.value if value else [])]


while True:
    e = d.next_event()
    if e.type != X.SelectionRequest or e.selection != manager:
        continue
    if silent:
        with open(out, "a") as f:
            f.write(d.get_atom_name(e.target) + "\n")
        continue
    prop = X.NONE
    if e.target == save_targets:
        names = clipboard_targets(e.time)
        with open(out, "a") as f:
            f.write("".join(name + "\n" for name in names))
        prop = e.property or e.target
    e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                 target=e.target, property=prop), 0)
    d.flush()
