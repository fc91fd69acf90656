#!/usr/bin/python3
"""A plain application window that writes down every key it gets: a key combination that reaches
it was taken by no other program (no grab), which a test can see at once instead of waiting for
something not to happen.

key_probe.py TITLE  shows a window TITLE, prints "ready" once it is mapped and then, for every key
pressed while it has the focus, the key's name (lower case, as "l" for L) on a line of its own.
"""
import sys

from Xlib import X, XK, Xutil, display

d = display.Display()
screen = d.screen()
window = screen.root.create_window(40, 40, 240, 80, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                   background_pixel=screen.white_pixel,
                                   event_mask=X.KeyPressMask | X.StructureNotifyMask | X.FocusChangeMask)
window.set_wm_name(sys.argv[1])
window.change_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"), 8, sys.argv[1].encode())
window.set_wm_class("tastenprobe", "Tastenprobe")
window.set_wm_hints(flags=Xutil.InputHint, input=1)
window.map()
d.flush()

while True:
    event = d.next_event()
    if event.type == X.MapNotify:
        print("ready", flush=True)
    elif event.type == X.KeyPress:
        name = XK.keysym_to_string(d.keycode_to_keysym(event.detail, 0))
        print(name or "keycode %d" % event.detail, flush=True)
