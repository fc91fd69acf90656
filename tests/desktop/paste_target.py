#!/usr/bin/python3
"""An editor of our own for the paste tests: a window that, on its paste key, reads the clipboard
as an editor does and writes down what it got.

paste_target.py TITLE CLASS OUT  shows a window TITLE of WM_CLASS CLASS, prints "ready" once it is
mapped and "focus" whenever it gets the focus. On Ctrl+V or Shift+Insert it prints the key
("ctrl+v" / "shift+insert"), asks the CLIPBOARD owner for image/png when offered, else for
UTF8_STRING, writes the bytes to OUT.N.png or OUT.N.txt (N counting from 1) and prints that name.
"""
import os
import sys

from Xlib import X, XK, Xutil, display

title, klass, out = sys.argv[1], sys.argv[2], sys.argv[3]
d = display.Display()
screen = d.screen()
window = screen.root.create_window(60, 60, 320, 120, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                   background_pixel=screen.white_pixel,
                                   event_mask=X.KeyPressMask | X.StructureNotifyMask | X.FocusChangeMask |
                                   X.PropertyChangeMask)
window.set_wm_name(title)
window.change_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"), 8, title.encode())
window.set_wm_class(klass.lower(), klass)
window.set_wm_hints(flags=Xutil.InputHint, input=1)
window.map()
d.flush()

CLIPBOARD = d.intern_atom("CLIPBOARD")
TARGETS = d.intern_atom("TARGETS")
PNG = d.intern_atom("image/png")
UTF8 = d.intern_atom("UTF8_STRING")
INCR = d.intern_atom("INCR")
INTO = d.intern_atom("PASTE_TARGET_DATA")
pastes = 0


def convert(target, time):
    """The bytes of the target, or None when the owner refuses it (INCR transfers included)."""
    window.convert_selection(CLIPBOARD, target, INTO, time)
    d.flush()
    while True:
        event = d.next_event()
        if event.type == X.SelectionNotify:
            break
    if event.property == X.NONE:
        return None
    reply = window.get_full_property(INTO, X.AnyPropertyType, sizehint=1 << 20)
    window.delete_property(INTO)
    d.flush()
    if reply is None:
        return None
    if reply.property_type != INCR:
        return reply.value
    chunks = []
    while True:
        event = d.next_event()
        if event.type != X.PropertyNotify or event.atom != INTO or event.state != X.PropertyNewValue:
            continue
        part = window.get_full_property(INTO, X.AnyPropertyType, sizehint=1 << 20)
        window.delete_property(INTO)
        d.flush()
        if not part or not part.value:
            return b"".join(chunks)
        chunks.append(bytes(part.value))


def paste(time):
    global pastes
    targets = convert(TARGETS, time)
    offered = list(targets) if targets is not None else []
    pastes += 1
    if PNG in offered:
        data, name = convert(PNG, time), "%s.%d.png" % (out, pastes)
    else:
        data, name = convert(UTF8, time), "%s.%d.txt" % (out, pastes)
    # Written whole under a temporary name: the test reads a file once it exists.
    with open(name + ".part", "wb") as f:
        f.write(data.encode() if isinstance(data, str) else bytes(data or b""))
    os.rename(name + ".part", name)
    print(name, flush=True)


v, insert = XK.string_to_keysym("v"), XK.string_to_keysym("Insert")
while True:
    event = d.next_event()
    if event.type == X.MapNotify:
        print("ready", flush=True)
    elif event.type == X.FocusIn and event.detail != X.NotifyPointer:
        print("focus", flush=True)
    elif event.type == X.KeyPress:
        keysym = d.keycode_to_keysym(event.detail, 0)
        if keysym == v and event.state & X.ControlMask:
            print("ctrl+v", flush=True)
            paste(event.time)
        elif keysym == insert and event.state & X.ShiftMask:
            print("shift+insert", flush=True)
            paste(event.time)
