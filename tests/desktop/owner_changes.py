#!/usr/bin/python3
"""Writes one line to standard output for every new owner of CLIPBOARD the X server reports (the
XFixes notice, also for a window taking the clipboard it owns already), without reading the
clipboard itself. Prints "ready" first, once it listens. Runs until it is killed."""
from Xlib import display
from Xlib.ext import xfixes

d = display.Display()
d.xfixes_query_version()  # the extension answers nothing before
d.xfixes_select_selection_input(d.screen().root, d.intern_atom("CLIPBOARD"), xfixes.XFixesSetSelectionOwnerNotifyMask)
d.sync()
print("ready", flush=True)
while True:
    # python-xlib builds its own class for the extension's event: known by its name.
    if type(d.next_event()).__name__ == "SetSelectionOwnerNotify":
        print("owner", flush=True)
