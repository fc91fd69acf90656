#!/usr/bin/python3
"""An X client that owns the clipboard and sends one of its targets as a hostile or very slow
application would: it announces an incremental (INCR) transfer and then sends one byte every
half second. Also two small helpers that look at a window from outside.

trickling_owner.py own TARGET TEXT SLOW_TARGET
    offers TARGET with the bytes of TEXT at once and SLOW_TARGET trickling (1000 bytes announced);
    prints "owner" once it owns the clipboard and "sent N" for every byte of a trickle; ends when
    another application takes the clipboard.
trickling_owner.py ping WINDOW
    sends the window manager's ping (_NET_WM_PING) to WINDOW; exits 0 when the program answers
    within 5 seconds, 1 otherwise.
trickling_owner.py close WINDOW
    asks WINDOW to close (WM_DELETE_WINDOW), as the window's close button does.
"""
import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

ANNOUNCED = 1000
INTERVAL = 0.5


def protocols_message(d, window, protocol):
    return event.ClientMessage(window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
                               data=(32, [protocol, X.CurrentTime, window.id, 0, 0]))


def ping(d, window_id):
    root = d.screen().root
    # The answer goes to the root window, to those who follow its structure.
    root.change_attributes(event_mask=X.StructureNotifyMask)
    window = d.create_resource_object("window", window_id)
    net_ping = d.intern_atom("_NET_WM_PING")
    window.send_event(protocols_message(d, window, net_ping), event_mask=0)
    d.flush()
    until = time.monotonic() + 5
    while time.monotonic() < until:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.ClientMessage and e.data[1][0] == net_ping and e.data[1][2] == window_id:
                return 0
        select.select([d.fileno()], [], [], max(0.0, until - time.monotonic()))
    return 1


def close(d, window_id):
    window = d.create_resource_object("window", window_id)
    window.send_event(protocols_message(d, window, d.intern_atom("WM_DELETE_WINDOW")), event_mask=0)
    d.sync()
    return 0


def own(d, quick_name, text, slow_name):
    # Requestors that went away while a trickle ran are no error of ours.
    d.set_error_handler(lambda *args: None)
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard = d.intern_atom("CLIPBOARD")
    targets = d.intern_atom("TARGETS")
    incr = d.intern_atom("INCR")
    quick = d.intern_atom(quick_name)
    slow = d.intern_atom(slow_name)
    window.set_selection_owner(clipboard, X.CurrentTime)
    d.sync()
    if d.get_selection_owner(clipboard) != window:
        sys.exit("could not take the clipboard")
    print("owner", flush=True)

    # Running trickles: (requestor id, property) -> [requestor, bytes sent, waiting for a delete, due]
    trickles = {}
    sent_total = 0
    while True:
        now = time.monotonic()
        for key, t in list(trickles.items()):
            requestor, sent, deleted, due = t
            if deleted and now >= due:
                if sent == ANNOUNCED:  # the closing empty chunk
                    requestor.change_property(key[1], slow, 8, b"")
                    del trickles[key]
                    continue
                t[1] += 1
                t[2] = False
                sent_total += 1
                requestor.change_property(key[1], slow, 8, b"x")
                print("sent %d" % sent_total, flush=True)
        d.flush()
        while d.pending_events():
            e = d.next_event()
            if e.type == X.SelectionClear:
                return 0
            if e.type == X.PropertyNotify and e.state == X.PropertyDelete:
                t = trickles.get((e.window.id, e.atom))
                if t is not None and not t[2]:
                    t[2] = True
                    t[3] = time.monotonic() + INTERVAL
                continue
            if e.type != X.SelectionRequest:
                continue
            prop = e.property or e.target
            if e.target == targets:
                e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, quick, slow])
            elif e.target == quick:
                e.requestor.change_property(prop, quick, 8, text)
            elif e.target == slow:
                e.requestor.change_attributes(event_mask=X.PropertyChangeMask)
                e.requestor.change_property(prop, incr, 32, [ANNOUNCED])
                # The requestor deletes the announcement to ask for the first byte.
                trickles[(e.requestor.id, prop)] = [e.requestor, 0, False, 0.0]
            else:
                prop = X.NONE
            e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                         target=e.target, property=prop), 0)
            d.flush()
        select.select([d.fileno()], [], [], 0.05)


def main():
    d = display.Display()
    if sys.argv[1] == "ping":
        return ping(d, int(sys.argv[2], 0))
    if sys.argv[1] == "close":
        return close(d, int(sys.argv[2], 0))
    return own(d, sys.argv[2], sys.argv[3].encode(), sys.argv[4])


sys.exit(main())
