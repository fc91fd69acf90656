#!/usr/bin/python3
"""An X client that asks for a clipboard target, takes the first chunk of an incremental
(INCR) transfer and then stops reading, as a hung or slow application would.

stalled_reader.py TARGET [GO]  prints "incr <announced size> <first chunk size>" (or "direct
<size>" when the owner sent everything at once) and then waits until it is killed. With GO, a
path: once that file exists, it asks for the next chunk all the same and prints "dropped" as soon
as the owner no longer watches its window (it has ended the transfer), reading nothing more.
"""
import os
import sys
import time

from Xlib import X, display

d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
window.change_attributes(event_mask=X.PropertyChangeMask)
clipboard = d.intern_atom("CLIPBOARD")
target = d.intern_atom(sys.argv[1])
slot = d.intern_atom("KORBALO_STALLED_READER")
incr = d.intern_atom("INCR")

window.convert_selection(clipboard, target, slot, X.CurrentTime)
d.flush()
while True:
    event = d.next_event()
    if event.type == X.SelectionNotify:
        break
if event.property == X.NONE:
    print("refused", flush=True)
    sys.exit(1)
first = window.get_full_property(slot, X.AnyPropertyType)
if first.property_type != incr:
    print("direct %d" % len(first.value), flush=True)
else:
    announced = first.value[0]
    window.delete_property(slot)  # asks for the first chunk
    d.flush()
    while True:
        event = d.next_event()
        if event.type == X.PropertyNotify and event.atom == slot and event.state == X.PropertyNewValue:
            break
    chunk = window.get_full_property(slot, X.AnyPropertyType)
    print("incr %d %d" % (announced, len(chunk.value)), flush=True)
    if len(sys.argv) > 2:
        while not os.path.exists(sys.argv[2]):
            time.sleep(0.05)
        # Only the owner's interest in the window is left to see.
        window.change_attributes(event_mask=0)
        window.delete_property(slot)
        d.flush()
        while window.get_attributes().all_event_masks & X.PropertyChangeMask:
            time.sleep(0.05)
        print("dropped", flush=True)
# Never deletes the property again: the owner waits for nothing.
while True:
    time.sleep(60)
