#!/usr/bin/python3
"""An X client that opens many incremental (INCR) transfers of a clipboard target at once, from
windows of its own, and never reads one of them.

incr_flood.py TARGET COUNT
    asks for TARGET from COUNT windows, prints "incr N refused M direct K" once every request is
    answered, then "watched W" whenever the number of its windows whose properties someone else
    (the owner, for a running transfer) still watches changes; runs until it is killed.
"""
import sys
import time

from Xlib import X, display

d = display.Display()
root = d.screen().root
clipboard = d.intern_atom("CLIPBOARD")
target = d.intern_atom(sys.argv[1])
slot = d.intern_atom("KORBALO_FLOOD")
incr = d.intern_atom("INCR")
count = int(sys.argv[2])

windows = [root.create_window(0, 0, 1, 1, 0, X.CopyFromParent) for _ in range(count)]
for window in windows:
    window.convert_selection(clipboard, target, slot, X.CurrentTime)
d.flush()
answers = {}
while len(answers) < count:
    e = d.next_event()
    if e.type == X.SelectionNotify:
        answers[e.requestor.id] = e.property
kinds = {"incr": 0, "refused": 0, "direct": 0}
for window in windows:
    if answers[window.id] == X.NONE:
        kinds["refused"] += 1
    elif window.get_property(slot, X.AnyPropertyType, 0, 1).property_type == incr:
        kinds["incr"] += 1
    else:
        kinds["direct"] += 1
print("incr %(incr)d refused %(refused)d direct %(direct)d" % kinds, flush=True)

# This client selects no events on its windows: whatever the server reports is the owner's.
watched = None
while True:
    now = sum(1 for window in windows if window.get_attributes().all_event_masks & X.PropertyChangeMask)
    if now != watched:
        watched = now
        print("watched %d" % watched, flush=True)
    time.sleep(0.5)
