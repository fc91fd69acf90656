#!/usr/bin/python3
"""An X client that owns the clipboard with targets of its own, and hands the clipboard to a
second window of its own (a password manager) right after it answered the first of those
targets, in the same breath: the requestor's next request finds the second one owning. Every
request either window gets is written down, with its time.

changing_owner.py TARGET ...
    prints "first TIME" once the first window owns the clipboard (TIME: when it took it),
    "second TIME" once the second does, and one line per request: "first|second request TARGET
    TIME". The first answers its targets, TARGETS and TIMESTAMP; the second offers the text
    "Geheimnis" marked secret (x-kde-passwordManagerHint). Runs until it is killed.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

d = display.Display()
d.set_error_handler(lambda *args: None)  # requestors may be gone
clipboard = d.intern_atom("CLIPBOARD")
targets = d.intern_atom("TARGETS")
timestamp = d.intern_atom("TIMESTAMP")
stamp = d.intern_atom("KORBALO_STAMP")


class Owner:
    def __init__(self, name, offers):
        self.name = name
        self.window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.window.change_attributes(event_mask=X.PropertyChangeMask)
        self.offers = {d.intern_atom(target): data for target, data in offers.items()}
        # The server's time now, from a property change of our own: a real timestamp.
        self.window.change_property(stamp, Xatom.STRING, 8, b"")
        while True:
            e = d.next_event()
            if e.type == X.PropertyNotify and e.window == self.window:
                break
        self.time = e.time

    def take(self):
        self.window.set_selection_owner(clipboard, self.time)
        print(self.name, self.time, flush=True)

    def answer(self, e):
        prop = e.property or e.target
        if e.target == targets:
            e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, timestamp] + list(self.offers))
        elif e.target == timestamp:
            e.requestor.change_property(prop, Xatom.INTEGER, 32, [self.time])
        elif e.target in self.offers:
            e.requestor.change_property(prop, e.target, 8, self.offers[e.target])
        else:
            prop = X.NONE
        e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                     target=e.target, property=prop), 0)


first = Owner("first", {target: ("Teil %s" % target).encode() for target in sys.argv[1:]})
second = Owner("second", {"UTF8_STRING": b"Geheimnis", "text/plain;charset=utf-8": b"Geheimnis",
                          "x-kde-passwordManagerHint": b"secret"})
first.take()
d.sync()
if d.get_selection_owner(clipboard) != first.window:
    sys.exit("could not take the clipboard")
handed = False
while True:
    e = d.next_event()
    if e.type != X.SelectionRequest:
        continue
    owner = first if e.owner == first.window else second
    print(owner.name, "request", d.get_atom_name(e.target), e.time, flush=True)
    owner.answer(e)
    if owner is first and e.target in first.offers and not handed:
        second.take()  # before the requestor can ask again
        handed = True
    d.flush()
