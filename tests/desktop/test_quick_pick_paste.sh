#!/usr/bin/env bash
# The quick pick end to end: in an editor of our own, ALT+CTRL+V opens the popup, a few letters
# and Enter (or a digit) paste the clip into the editor, which has the focus again; Escape gives
# the focus back and pastes nothing; a terminal (by its window class) gets Shift+Insert; a
# picture clip arrives as the very bytes that were copied.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile KeyQuickPick=V PasteAfterChoice=1
KORBALO_TEST_AUTODETECT=1 start_korbalo

# start_target TITLE CLASS NAME: an editor window (paste_target.py) writing to $work/NAME.*; its
# id in $target.
start_target() {
    local title=$1 name=$3
    /usr/bin/python3 "$here/paste_target.py" "$title" "$2" "$work/$name" >"$work/$name.out" 2>"$work/$name.log" &
    pids+=($!)
    wait_until 20 'grep -qx ready "$work/$name.out" && xdotool search --onlyvisible --name "^$title\$"' ||
        fail "the window $title did not start"
    target=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
}
popup() { visible_window_named '^Schnellauswahl$'; }
# pick_text NAME WINDOW TYPED TEXT KEY: in the open popup, TYPED and Enter; WINDOW (written to
# $work/NAME.*) gets KEY and pastes TEXT as its first text, and has the focus after it.
pick_text() {
    local name=$1 into=$2 pasted="$work/$1.1.txt"
    xdotool type --delay 20 "$3"
    xdotool key Return
    wait_until 20 '[ -s "$pasted" ]' || fail "nothing was pasted into $name"
    [ "$(cat "$pasted")" = "$4" ] || fail "$name got: $(cat "$pasted")"
    grep -qx "$5" "$work/$name.out" || fail "$name got no $5"
    wait_until 20 '[ -z "$(popup)" ]' || fail "the popup stayed open"
    is_active "$into" || fail "$name does not have the focus after the paste"
}
# open_popup WINDOW: the hotkey pressed while WINDOW has the focus; the popup is shown.
open_popup() {
    wait_focus "$1" || fail "$1 did not get the focus"
    xdotool key ctrl+alt+v
    wait_until 20 '[ -n "$(popup)" ]' || fail "no popup after ALT+CTRL+V"
    # The popup holds the keyboard once Qt has grabbed it.
    wait_until 20 'keyboard_grabbed' || fail "the popup did not take the keyboard"
}

start_target Editor Mousepad editor
editor=$target
wait_focus "$editor" || fail "the editor did not get the focus"
for n in 1 2 3 4 5; do
    printf 'Notiz %s: Einkauf für Köln' "$n" | xclip -selection clipboard -i
    wait_until 20 '[ "$(clip_count)" -eq "$n" ]' || fail "copy $n became no clip"
done

# Keyboard only: hotkey, a few letters, Enter.
open_popup "$editor"
pick_text editor "$editor" 'notiz 3' "Notiz 3: Einkauf für Köln" ctrl+v

# Umlauts folded, and a picture: its thumbnail row is the newest, chosen by its digit.
python3 - "$work/bild.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
w, h = 12, 8
raw = b"".join(b"\0" + b"".join(bytes((x * 20, y * 30, 200)) for x in range(w)) for y in range(h))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + \
      chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
xclip -selection clipboard -t image/png -i "$work/bild.png"
wait_until 20 '[ "$(clip_count)" -eq 6 ]' || fail "the picture became no clip"
open_popup "$editor"
xdotool key 1
wait_until 20 '[ -s "$work/editor.2.png" ]' || fail "the picture was not pasted"
cmp -s "$work/bild.png" "$work/editor.2.png" || fail "the pasted picture differs from the copied one"
wait_until 20 'is_active "$editor"' || fail "the editor lost the focus to the picture's paste"

# Escape: the focus goes back, nothing is pasted (the next paste is the third).
open_popup "$editor"
xdotool type --delay 20 'koln'
xdotool key Escape
wait_until 20 '[ -z "$(popup)" ]' || fail "Escape left the popup open"
wait_until 20 'is_active "$editor"' || fail "the editor did not get the focus back after Escape"
# A terminal pastes with Shift+Insert.
start_target Terminal XTerm terminal
terminal=$target
open_popup "$terminal"
pick_text terminal "$terminal" 'NOTIZ 1' "Notiz 1: Einkauf für Köln" shift+insert
! grep -qx ctrl+v "$work/terminal.out" || fail "the terminal got Ctrl+V"
[ ! -e "$work/editor.3.txt" ] && [ ! -e "$work/editor.3.png" ] || fail "Escape pasted into the editor"

echo PASS
