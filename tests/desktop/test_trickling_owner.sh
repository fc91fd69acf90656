#!/usr/bin/env bash
# An application that announces an incremental transfer and then sends a byte each half second:
# the program stays responsive while it captures, shows the capture's progress with
# "Abbrechen", keeps the formats that came complete when it is cancelled, captures a later copy,
# and closes at once when it is closed in the middle of a capture.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

owner_script="$here/trickling_owner.py"
progress_window() { xdotool search --onlyvisible --name '^Erfassen$' 2>/dev/null | head -n1; }
bytes_sent() { tail -n1 "$1" | sed -n 's/^sent //p'; }
# The clips of the tree file and the clip files: each node has its file and each file its node.
tree_clips() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | cut -f1 | sort -n | paste -sd, -; }
file_clips() { clip_files | sed 's/.*C\([0-9]*\)\.zvc$/\1/' | sort -n | paste -sd, -; }
consistent() { [ "$(tree_clips)" = "$(file_clips)" ]; }
records_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }

# start_trickle NAME SLOW_TARGET: a trickling owner whose output goes to $work/NAME.txt ($owner).
start_trickle() {
    owner_out="$work/$1.txt"
    /usr/bin/python3 "$owner_script" own application/x-sofort "sofort da" "$2" >"$owner_out" 2>"$work/$1.log" &
    owner=$!
    pids+=($owner)
    wait_until 10 'grep -qx owner "$owner_out"' || fail "the trickling owner did not take the clipboard"
}

# 1. While the owner trickles (a format of its own, or its text), the window answers and the
# progress window offers "Abbrechen", which keeps the format that came complete.
clips=""
number=0
for slow in application/x-tropfen "text/plain;charset=utf-8"; do
    number=$((number + 1))
    clips=${clips:+$clips,}$number
    start_trickle "trickle$number" "$slow"
    wait_until 15 '[ -n "$(progress_window)" ]' || fail "no progress window \"Erfassen\" while $slow trickles"
    wait_until 15 '[ "$(bytes_sent "$owner_out")" -ge 3 ]' || fail "the trickle did not go on: $(tail -n1 "$owner_out")"
    /usr/bin/python3 "$owner_script" ping "$window" || fail "the main window does not answer while $slow trickles"
    progress=$(progress_window)
    /usr/bin/python3 "$owner_script" ping "$progress" || fail "the progress window does not answer"

    # Abbrechen (the default button) in the progress window once it has the focus.
    wait_focus "$progress" ||
        fail "the progress window did not get the focus"
    xdotool key --clearmodifiers Return
    wait_until 10 '[ -z "$(progress_window)" ]' || fail "the progress window stayed after Abbrechen"
    wait_until 10 '[ "$(tree_clips)" = "$clips" ]' || fail "the cancelled capture left no clip: tree $(tree_clips), files $(file_clips)"
    consistent || fail "nodes and files differ after Abbrechen: tree $(tree_clips), files $(file_clips)"
    [ "$(records_of "$profile/C$number.zvc")" = "application/x-sofort" ] ||
        fail "the cancelled clip holds other than the complete format: $(records_of "$profile/C$number.zvc")"
    python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | grep -qx "$number"$'\t1' ||
        fail "the clip's tag does not count one format"
    kill -0 "$korbalo_pid" || fail "the program ended"
done

# 2. A copy in the middle of a capture ends it (the formats complete so far stay) and is
# captured after it; the trickling owner loses the clipboard. (Each owner takes the clipboard
# from the one before: an emptied clipboard would use up a clip number.)
start_trickle before-copy application/x-tropfen
wait_until 15 '[ -n "$(progress_window)" ]' || fail "no progress window before the later copy"
printf '%s' "später kopiert" | xclip -selection clipboard -i
wait_until 15 '[ "$(tree_clips)" = 1,2,3,4 ]' || fail "the later copy was not captured: tree $(tree_clips)"
consistent || fail "nodes and files differ after the later copy: tree $(tree_clips), files $(file_clips)"
cmp <(python3 "$here/clipfiles.py" data "$profile/C4.zvc" UTF8_STRING) <(printf '%s' "später kopiert") ||
    fail "the later copy's text differs"
wait_until 10 '! kill -0 "$owner" 2>/dev/null' || fail "the trickling owner kept the clipboard"

# 3. Closed in the middle of a capture, the program ends at once and leaves nodes and files matching.
start_trickle closing application/x-tropfen
wait_until 15 '[ "$(bytes_sent "$owner_out")" -ge 1 ]' || fail "the second trickle did not start"
/usr/bin/python3 "$owner_script" close "$window"
# A program that waited for the owner would take the capture's whole deadline of 20 s.
wait_until 3 '! kill -0 "$korbalo_pid" 2>/dev/null' || fail "the program did not end when closed mid-capture"
consistent || fail "nodes and files differ after closing mid-capture: tree $(tree_clips), files $(file_clips)"
[ "$(tree_clips)" = 1,2,3,4,5 ] || fail "the complete format of the interrupted capture was not kept: tree $(tree_clips)"
echo PASS
