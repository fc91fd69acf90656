"""The clipboard side of the tests' own X clients: take CLIPBOARD, then answer each request
through a callback, until another client takes the clipboard."""
import sys

from Xlib import X
from Xlib.protocol import event


def own_clipboard(d, window):
    """Makes window the CLIPBOARD owner and says "owner" on stdout; ends the program if it can't."""
    clipboard = d.intern_atom("CLIPBOARD")
    window.set_selection_owner(clipboard, X.CurrentTime)
    d.sync()
    if d.get_selection_owner(clipboard) != window:
        sys.exit("could not take the clipboard")
    print("owner", flush=True)


def serve(d, answer):
    """answer(request, property) stores the reply in property and returns True, returns False to
    refuse, or None to leave the request unanswered (a hung owner). Returns on SelectionClear."""
    while True:
        e = d.next_event()
        if e.type == X.SelectionClear:
            return
        if e.type != X.SelectionRequest:
            continue
        prop = e.property or e.target
        answered = answer(e, prop)
        if answered is None:
            continue
        e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                     target=e.target, property=prop if answered else X.NONE), 0)
        d.flush()
