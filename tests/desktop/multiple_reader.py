#!/usr/bin/python3
"""An X client that asks for the clipboard with one MULTIPLE request and reads every pair as a
careful requestor does: all incremental (INCR) transfers at once, each chunk as it comes.

multiple_reader.py TARGET COUNT [OTHER_TARGET ...]
    asks for TARGET COUNT times (each into a property of its own), then for each OTHER_TARGET
    once, and prints one line per pair in the order asked: "TARGET incr|direct SIZE SHA256", or
    "TARGET refused" where the owner named no property for the pair ("TARGET missing" where it
    named one but left it empty). Prints "refused" alone when
    the owner refused the whole request, "stalled" when the owner stops sending for 30 s.
"""
import hashlib
import select
import sys

from Xlib import X, Xatom, display

d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
window.change_attributes(event_mask=X.PropertyChangeMask)
clipboard = d.intern_atom("CLIPBOARD")
multiple = d.intern_atom("MULTIPLE")
incr = d.intern_atom("INCR")
atom_pair = d.intern_atom("ATOM_PAIR")
list_property = d.intern_atom("KORBALO_MULTIPLE")

names = [sys.argv[1]] * int(sys.argv[2]) + sys.argv[3:]
pairs = []
for number, name in enumerate(names):
    pairs += [d.intern_atom(name), d.intern_atom("KORBALO_PAIR_%d" % number)]
window.change_property(list_property, atom_pair, 32, pairs)
window.convert_selection(clipboard, multiple, list_property, X.CurrentTime)
d.flush()


def next_event():
    while not d.pending_events():
        if not select.select([d.fileno()], [], [], 30)[0]:
            print("stalled", flush=True)
            sys.exit(1)
    return d.next_event()


while True:
    e = next_event()
    if e.type == X.SelectionNotify:
        break
if e.property == X.NONE:
    print("refused", flush=True)
    sys.exit(1)
answered = window.get_full_property(list_property, X.AnyPropertyType).value
results = [None] * len(names)
running = {}  # property -> [index, size, hash]
for number, name in enumerate(names):
    prop = answered[2 * number + 1]
    if prop == X.NONE:
        results[number] = "%s refused" % name
        continue
    value = window.get_full_property(prop, X.AnyPropertyType)
    if value is None:
        results[number] = "%s missing" % name
    elif value.property_type == incr:
        running[prop] = [number, 0, hashlib.sha256()]
    else:
        results[number] = "%s direct %d %s" % (name, len(value.value), hashlib.sha256(value.value).hexdigest())
    window.delete_property(prop)  # an announcement deleted asks for the first chunk
d.flush()
while running:
    e = next_event()
    if e.type != X.PropertyNotify or e.state != X.PropertyNewValue or e.atom not in running:
        continue
    chunk = window.get_full_property(e.atom, X.AnyPropertyType).value
    window.delete_property(e.atom)
    d.flush()
    transfer = running[e.atom]
    if len(chunk):
        transfer[1] += len(chunk)
        transfer[2].update(chunk)
        continue
    results[transfer[0]] = "%s incr %d %s" % (names[transfer[0]], transfer[1], transfer[2].hexdigest())
    del running[e.atom]
window.delete_property(list_property)
d.flush()
print("\n".join(results), flush=True)
