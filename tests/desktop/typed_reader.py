#!/usr/bin/python3
"""An X client that asks for clipboard targets one after the other and looks at the type of each
reply, as a requestor does that decodes the bytes by that type.

typed_reader.py TARGET...  prints one line per target: "TARGET TYPE HEX" (the reply's type and its
bytes in hex), "TARGET refused" when the owner names no property, "TARGET incr" when it starts
an incremental transfer (not read here). Exits 1 when the owner does not answer within 30 s.
"""
import select
import sys

from Xlib import X, display

d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard = d.intern_atom("CLIPBOARD")
slot = d.intern_atom("KORBALO_TYPED_READER")
incr = d.intern_atom("INCR")


def next_event():
    while not d.pending_events():
        if not select.select([d.fileno()], [], [], 30)[0]:
            print("no answer", flush=True)
            sys.exit(1)
    return d.next_event()


for name in sys.argv[1:]:
    window.convert_selection(clipboard, d.intern_atom(name), slot, X.CurrentTime)
    d.flush()
    while True:
        event = next_event()
        if event.type == X.SelectionNotify:
            break
    reply = window.get_full_property(slot, X.AnyPropertyType) if event.property != X.NONE else None
    if reply is None:
        print("%s refused" % name, flush=True)
        continue
    window.delete_property(slot)
    d.flush()
    if reply.property_type == incr:
        print("%s incr" % name, flush=True)
        continue
    value = reply.value.encode("latin-1") if isinstance(reply.value, str) else bytes(reply.value)
    print("%s %s %s" % (name, d.get_atom_name(reply.property_type), value.hex()), flush=True)
