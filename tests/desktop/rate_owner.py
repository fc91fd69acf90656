#!/usr/bin/python3
"""An X client that changes the clipboard's content at a steady pace, as a script that copies in a
loop does: one window takes CLIPBOARD anew for every change (with a real timestamp), each time
with a text of its own under the text targets a toolkit offers (UTF8_STRING, text/plain with and
without charset, STRING, TEXT), and answers every request with the content of the moment, as
Qt and xclip do.

rate_owner.py [--delay SECONDS | --incr BYTES] RATE COUNT TAG
    takes the clipboard COUNT times, RATE times a second, with the texts "TAG Nr. 1" … "TAG Nr.
    COUNT", and says "done SECONDS" once the last change is made (SECONDS: from the first change
    to the last, so that a caller sees whether the pace was kept). Keeps serving the last text
    until it loses the clipboard or is killed. With --delay it answers each request for data
    only SECONDS after it came, holding any number of requests at once, and says "asked TARGET
    PENDING" for each, PENDING counting the requests it holds with this one: a requestor that
    asks for one target after another never has two pending. With --incr it sends every text in
    an incremental transfer (INCR) of chunks of BYTES, any number of transfers at once, and says
    "transfer TARGET OPEN" as each begins, OPEN counting those open with it.
"""
import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

args = sys.argv[1:]
delay = 0.0
incr = 0
if args[:1] == ["--delay"]:
    delay = float(args[1])
    args = args[2:]
elif args[:1] == ["--incr"]:
    incr = int(args[1])
    args = args[2:]
rate, count, tag = float(args[0]), int(args[1]), args[2]

d = display.Display()
d.set_error_handler(lambda *args: None)  # requestors may be gone
clipboard = d.intern_atom("CLIPBOARD")
targets = d.intern_atom("TARGETS")
timestamp = d.intern_atom("TIMESTAMP")
stamp = d.intern_atom("KORBALO_RATE_STAMP")
texts = [d.intern_atom(name) for name in
         ("UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT")]
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
window.change_attributes(event_mask=X.PropertyChangeMask)

incr_atom = d.intern_atom("INCR")
content = b""
owned_at = 0
pending = []  # (due, request) held for --delay
transfers = {}  # (requestor, property): [requestor, target, bytes left to send] for --incr


def say(line):
    print(line, flush=True)


def reply(e):
    prop = e.property or e.target
    if e.target == targets:
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, timestamp] + texts)
    elif e.target == timestamp:
        e.requestor.change_property(prop, Xatom.INTEGER, 32, [owned_at])
    elif e.target in texts and incr:
        e.requestor.change_attributes(event_mask=X.PropertyChangeMask)
        e.requestor.change_property(prop, incr_atom, 32, [len(content)])
        transfers[(e.requestor.id, prop)] = [e.requestor, e.target, content]
        say("transfer %s %d" % (d.get_atom_name(e.target), len(transfers)))
    elif e.target in texts:
        e.requestor.change_property(prop, e.target, 8, content)
    else:
        prop = X.NONE
    e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                 target=e.target, property=prop), 0)


stamped = None  # the server time of our last property change


def handle(e):
    global stamped
    if e.type == X.PropertyNotify and e.window == window and e.atom == stamp:
        stamped = e.time
    elif e.type == X.PropertyNotify and e.state == X.PropertyDelete and (e.window.id, e.atom) in transfers:
        # The requestor took the last chunk: the next one, the empty one at the end.
        requestor, target, left = transfers[(e.window.id, e.atom)]
        requestor.change_property(e.atom, target, 8, left[:incr])
        if left:
            transfers[(e.window.id, e.atom)][2] = left[incr:]
        else:
            del transfers[(e.window.id, e.atom)]
    elif e.type == X.SelectionRequest:
        if delay and e.target in texts:
            pending.append((time.monotonic() + delay, e))
            say("asked %s %d" % (d.get_atom_name(e.target), len(pending)))
        else:
            reply(e)


def run_until(due, until=lambda: False):
    """Handles events (and answers held requests when due) until the time or the condition."""
    while True:
        now = time.monotonic()
        while pending and pending[0][0] <= now:
            reply(pending.pop(0)[1])
        d.flush()
        if until() or (due is not None and now >= due):
            return
        while d.pending_events():
            handle(d.next_event())
        if until():
            return
        wake = [t for t in (due, pending[0][0] if pending else None) if t is not None]
        select.select([d.fileno()], [], [], max(0.0, min(wake) - time.monotonic()) if wake else None)
        while d.pending_events():
            handle(d.next_event())


def take(number):
    """The clipboard anew with the number's text, at the server's time of now."""
    global content, owned_at, stamped
    stamped = None
    window.change_property(stamp, Xatom.STRING, 8, b"")
    d.flush()
    run_until(None, lambda: stamped is not None)
    content = ("%s Nr. %d" % (tag, number)).encode()
    owned_at = stamped
    window.set_selection_owner(clipboard, owned_at)
    d.flush()


start = time.monotonic()
for number in range(1, count + 1):
    run_until(start + (number - 1) / rate)
    take(number)
    if number == 1:
        first = time.monotonic()
say("done %.3f" % (time.monotonic() - first))
while d.get_selection_owner(clipboard) == window:
    run_until(time.monotonic() + 0.5)
