#!/usr/bin/python3
"""An X client that holds a global key combination, as a desktop's lock-screen shortcut does.

held_hotkey.py LETTER  grabs ALT+CTRL+LETTER on the root window (also under Num Lock), prints
"held" once the server has granted it, then keeps it until it is killed.
"""
import sys

from Xlib import X, XK, display

d = display.Display()
root = d.screen().root
keycode = d.keysym_to_keycode(XK.string_to_keysym(sys.argv[1].lower()))
if not keycode:
    sys.exit("no key for " + sys.argv[1])
for lock in (0, X.Mod2Mask):
    root.grab_key(keycode, X.ControlMask | X.Mod1Mask | lock, False, X.GrabModeAsync, X.GrabModeAsync)
d.sync()
print("held", flush=True)

while True:
    d.next_event()
