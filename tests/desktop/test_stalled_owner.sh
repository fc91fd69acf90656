#!/usr/bin/env bash
# An application that owns the clipboard and never answers for one of its formats: the capture
# waits for that format a limited time, keeps every format that came, and the program goes on.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

records_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }

/usr/bin/python3 "$here/stalled_owner.py" "Antwort ohne Hänger" application/x-haengt >"$work/owner.txt" & owner=$!
pids+=($owner)
wait_until 20 'grep -qx owner "$work/owner.txt"' || fail "the stalled owner did not take the clipboard"
wait_until 30 '[ "$(clip_count)" -eq 1 ]' || fail "no clip from the owner that leaves a format unanswered"
clip=$(clip_files | head -n1)
wait_until 30 'records_of "$clip" | grep -q OemText' || fail "the clip's text formats did not arrive: $(records_of "$clip")"
records=$(records_of "$clip")
grep -q "application/x-haengt" <<<"$records" && fail "a format that never came has a record: $records"
cmp <(python3 "$here/clipfiles.py" data "$clip" "text/plain;charset=utf-8") <(printf '%s' "Antwort ohne Hänger") ||
    fail "the text of the owner differs"
kill -0 "$korbalo_pid" || fail "the program ended"
bring_to_front "$window" || fail "the program does not respond any more"
kill "$owner"
echo PASS
