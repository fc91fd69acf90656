#!/usr/bin/env bash
# A profile changed on disk by another machine (as Syncthing delivers: a temporary file renamed
# over the tree file): the program reads it again, shows the new clip in the window and in
# --list --json, and keeps the clip selected that was selected. A clip whose file comes after its
# tree is usable once the file is there.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
deliver() { python3 "$here/synced_files.py" "$@" || fail "could not deliver $*"; }
protocol="$work/app/protokol.txt"
reloads() { grep -c "Profil neu gelesen: $profile/" "$protocol" 2>/dev/null || true; }
clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
# The window's Ctrl+C ("Kopieren in Zwischenablage") puts the selected clip on the clipboard.
copy_selected() {
    local wanted=$1
    printf 'etwas anderes' | xclip -selection clipboard -i
    wait_until 20 'clipboard_is "etwas anderes"' || fail "xclip did not take the clipboard"
    bring_to_front "$window" || fail "the main window did not come to the front"
    xdotool key ctrl+c
    wait_until 20 'clipboard_is "$wanted"' || fail "$2 (clipboard: $(xclip -selection clipboard -o 2>/dev/null))"
}
with_bus() { [ "${KORBALO_TEST_SESSION_BUS:-own}" != none ]; }
listed() { "$KORBALO_BIN" --list --json 2>"$work/stderr"; }

deliver clip "$profile" 1 eins
deliver tree "$profile" Test 1:eins
start_korbalo DEBUG
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key Home Down # the clip
copy_selected eins "the first clip was not selected"

# The other machine's next clip: its file, then the tree that names it.
deliver clip "$profile" 2 zwei
deliver tree "$profile" Test 1:eins 2:zwei
wait_until 20 '[ "$(reloads)" -ge 1 ]' || fail "the changed tree file was not read again"
if with_bus; then
    listed >"$work/list.json" || fail "--list --json: $(cat "$work/stderr")"
    python3 - "$work/list.json" <<'PY' || fail "the JSON list after the change: $(cat "$work/list.json")"
import json, sys
clips = json.load(open(sys.argv[1]))
assert [(c["number"], c["name"]) for c in clips] == [(1, "eins"), (2, "zwei")], clips
assert all(c["readOnly"] is False and c["holder"] == "" for c in clips), clips
assert {f["name"] for f in clips[1]["formats"]} == {"Text", "Unicode"}, clips[1]
PY
fi
copy_selected eins "the selection did not stay on the first clip"
bring_to_front "$window" || fail "the main window did not come back to the front"
xdotool key Down
copy_selected zwei "the new clip is not in the window"

# A tree that names a clip whose file is still on its way; the file follows.
deliver tree "$profile" Test 1:eins 2:zwei 3:drei
wait_until 20 '[ "$(reloads)" -ge 2 ]' || fail "the second change was not read"
deliver clip "$profile" 3 drei
bring_to_front "$window" || fail "the main window did not come back to the front"
xdotool key End
copy_selected drei "the clip whose file came later is not usable"
echo PASS
