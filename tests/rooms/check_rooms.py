#!/usr/bin/env python3
"""Fails when a source file includes a room that lies above its own.

A folder of src/ is split into rooms; each room may include only rooms of lower layers. Rooms of
one layer are siblings and do not include each other either: what both need lies lower.
"""
import pathlib
import re
import sys

# For each folder: its layers, lowest first.
LAYERS = {
    "platform/qt": [["transfer"], ["pictures", "x11", "wayland"], ["session"], ["bridge"], ["serving", "shell"]],
    # "" is ui/ itself: what several rooms share.
    "ui": [[""], ["preview"], ["widgets"], ["dialogs"], ["main"]],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def room_of(folder, path):
    """The room of an include path or file path below src/, or None when outside the folder."""
    prefix = folder + "/"
    if not path.startswith(prefix):
        return None
    rest = path[len(prefix):]
    return rest.split("/", 1)[0] if "/" in rest else ""


def wrong_arrows(src):
    arrows = []
    for folder, layers in LAYERS.items():
        layer_of = {room: level for level, rooms in enumerate(layers) for room in rooms}
        for file in sorted((src / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            own = room_of(folder, file.relative_to(src).as_posix())
            if own not in layer_of:
                arrows.append(f"{file.relative_to(src)}: lies in no room of {folder}")
                continue
            for included in INCLUDE.findall(file.read_text(encoding="utf-8")):
                other = room_of(folder, included)
                if other is None or other == own:
                    continue
                if other not in layer_of or layer_of[other] >= layer_of[own]:
                    arrows.append(f"{file.relative_to(src)} ({own}) includes {included} ({other})")
    return arrows


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src")
    arrows = wrong_arrows(src)
    for arrow in arrows:
        print(arrow)
    return 1 if arrows else 0


if __name__ == "__main__":
    sys.exit(main())
