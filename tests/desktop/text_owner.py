#!/usr/bin/python3
"""An X client that owns the clipboard and answers each target with bytes of its own, as
toolkits do (GTK: UTF8_STRING with LF, text/plain with CR LF; Chromium: UTF-8 under STRING), or
as an image program does that encodes a picture before it sends a byte (GIMP).

text_owner.py [--vanish|--refuse|--mute] [--silence SECONDS] [--until FILE] [--slow TARGET]...
              TARGET=FILE ...
prints "owner" once it owns the clipboard, then serves each TARGET the bytes of its FILE until it
loses the clipboard, saying "asked TARGET" for every request for data. With --vanish it lists its
targets and ends at the first request for data, answering nothing; with --refuse it lists them and
refuses every request for data; with --mute it never answers one. --silence makes it hold each
request for data (only those for the --slow targets, where any are named) for SECONDS, and --until
also until FILE exists, saying "silent TARGET" when it begins and "answering TARGET" when it
ends; like a program busy encoding, it handles nothing else meanwhile.
"""
import os
import sys
import time

from Xlib import X, Xatom, display
from selection_owner import own_clipboard, serve

args = sys.argv[1:]
mode = ""
silence = 0.0
until = None
slow = []
while args and args[0].startswith("--"):
    option = args.pop(0)
    if option in ("--vanish", "--refuse", "--mute"):
        mode = option
    elif option == "--silence":
        silence = float(args.pop(0))
    elif option == "--until":
        until = args.pop(0)
    elif option == "--slow":
        slow.append(args.pop(0))
    else:
        sys.exit("unknown option " + option)
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
targets = d.intern_atom("TARGETS")
served = {}
names = {}
for arg in args:
    name, path = arg.rsplit("=", 1)  # a target may hold "=", the file does not
    with open(path, "rb") as f:
        served[d.intern_atom(name)] = f.read()
    names[d.intern_atom(name)] = name
held = {d.intern_atom(name) for name in slow} if slow else set(served)


def say(line):
    print(line, flush=True)


def hold(target):
    say("silent " + names[target])
    due = time.monotonic() + silence
    while time.monotonic() < due or (until and not os.path.exists(until)):
        time.sleep(0.05)


def answer(e, prop):
    if e.target == targets:
        e.requestor.change_property(prop, Xatom.ATOM, 32, [targets] + list(served))
        return True
    if e.target in served:
        say("asked " + names[e.target])
    if mode == "--vanish":
        os._exit(0)
    if mode == "--mute":
        return None
    if e.target in served and mode != "--refuse":
        if (silence or until) and e.target in held:
            hold(e.target)
            say("answering " + names[e.target])
        e.requestor.change_property(prop, e.target, 8, served[e.target])
        return True
    return False


own_clipboard(d, window)
serve(d, answer)
