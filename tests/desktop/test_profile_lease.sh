#!/usr/bin/env bash
# A profile another machine writes (its fresh lease in the directory at the start) opens
# read-only: the notice names that machine, a structure command is refused, and automatic capture
# goes to this machine's own "Verlauf (<Rechner>)" beside it. Once the other's lease has gone
# stale the profile is taken over: our lease, a delete that works, and at the exit no lease left.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile LeaseSeconds=4
deliver() { python3 "$here/synced_files.py" "$@" || fail "could not deliver $*"; }
protocol="$work/app/protokol.txt"
# The protocol is Windows-1252: an umlaut is one byte, "." in the pattern.
told() { LC_ALL=C grep -qa "$1" "$protocol" 2>/dev/null; }
with_bus() { [ "${KORBALO_TEST_SESSION_BUS:-own}" != none ]; }
clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
lease_host() { sed -n 's/^host=//p' "$profile/.korbalo-lease" 2>/dev/null; }
me=$(hostname)
own="$work/Verlauf ($me)"

deliver clip "$profile" 1 eins
deliver tree "$profile" Test 1:eins
cp "$profile/Zorvex.zvp" "$work/tree.before"
# The other machine renews its lease every second, as long as it runs.
deliver lease "$profile" anderer-rechner 4242 "$(date +%s)"
(while :; do python3 "$here/synced_files.py" lease "$profile" anderer-rechner 4242 "$(date +%s)"; sleep 1; done) &
other_machine=$!
pids+=($other_machine)
KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG
wait_until 20 'told "Profil schreibgesch.tzt: $profile/ wird auf anderer-rechner bearbeitet"' ||
    fail "the profile was not opened read-only: $(tail -n 5 "$protocol" 2>/dev/null)"

if with_bus; then
    "$KORBALO_BIN" --list --json >"$work/list.json" 2>"$work/stderr" || fail "--list --json: $(cat "$work/stderr")"
    python3 -c 'import json, sys; c = json.load(open(sys.argv[1])); assert [(x["readOnly"], x["holder"]) for x in c] == [(True, "anderer-rechner")], c' \
        "$work/list.json" || fail "the JSON does not tell the holder: $(cat "$work/list.json")"
    got=0
    "$KORBALO_BIN" --capture 2>"$work/stderr" || got=$?
    [ "$got" -eq 1 ] && grep -q "wird auf anderer-rechner bearbeitet" "$work/stderr" ||
        fail "--capture into the read-only profile: status $got, $(cat "$work/stderr")"
fi
# Delete on the clip asks nothing; the Ctrl+C after it is handled by the window, not by a question.
printf 'etwas anderes' | xclip -selection clipboard -i
wait_until 20 '[ -e "$own/C1.zvc" ]' || fail "the automatic capture did not go to this machine's own profile"
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key Home Down Delete ctrl+c
wait_until 20 'clipboard_is eins' || fail "the key after Delete did not reach the window"
[ -z "$(visible_window_named '^Clip löschen$')" ] || fail "Delete asked to delete a clip of the read-only profile"
cmp -s "$profile/Zorvex.zvp" "$work/tree.before" || fail "the read-only profile's tree file was written"
[ -e "$profile/C1.zvc" ] || fail "the read-only profile's clip file went"
[ "$(lease_host)" = anderer-rechner ] || fail "the other machine's lease was replaced while it was live"

# The other machine is gone: no renewal for LeaseSeconds, and the profile is ours.
end_process "$other_machine"
wait_until 30 '[ "$(lease_host)" = "$me" ]' || fail "the stale lease was not taken over"
wait_until 20 'told "Profil .bernommen: $profile/"' || fail "the takeover was not told"
if with_bus; then
    "$KORBALO_BIN" --list --json >"$work/list.json" 2>"$work/stderr" || fail "--list --json: $(cat "$work/stderr")"
    python3 -c 'import json, sys; c = [x for x in json.load(open(sys.argv[1])) if x["profile"] == "Test"]; assert [(x["readOnly"], x["holder"]) for x in c] == [(False, "")], c' \
        "$work/list.json" || fail "the JSON still tells another holder: $(cat "$work/list.json")"
fi
bring_to_front "$window" || fail "the main window did not come back to the front"
xdotool key Home Down Delete
wait_dialog '^Clip löschen$' || fail "Delete asked nothing after the takeover"
xdotool key alt+j # "Ja"
wait_until 20 '[ -z "$(python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp")" ]' || fail "the clip was not deleted after the takeover"

bring_to_front "$window" || fail "the main window did not come to the front at the end"
xdotool key alt+d b # "Datei" → "Beenden"
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
[ ! -e "$profile/.korbalo-lease" ] || fail "the lease outlived the program"
[ ! -e "$own/.korbalo-lease" ] || fail "the own profile's lease outlived the program"
grep -q "Verlauf ($me)" "$work/config/Zorvex/Zorvex.conf" || fail "the own profile is not in the profile list"

echo PASS
