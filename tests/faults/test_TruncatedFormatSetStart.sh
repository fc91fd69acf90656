#!/usr/bin/env bash
# The real program started with its format-set file cut off in the middle: it shows the file's
# error, reaches its main window once the message is answered, and closes normally. On Xvfb
# rather than off-screen: the message box is modal and has to be answered.
: "${KORBALO_SOURCE_DIR:?}" "${FAULTS_HELPER:?}"
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
source "$KORBALO_SOURCE_DIR/tests/desktop/desktop_lib.sh"

start_display
prepare_profile
sets="$work/app/Zorvex.zvf"
"$FAULTS_HELPER" formatsets "$sets" || fail "no format-set file written"
size=$(stat -c %s "$sets")
truncate -s $((size / 2)) "$sets"
protocol="$work/app/protokol.txt"

"$KORBALO_BIN" DEBUG >"$work/korbalo.log" 2>&1 &
korbalo_pid=$!
pids+=($korbalo_pid)

# The message about the damaged file (a box without a title of its own shows "Zorvex").
wait_dialog '^Zorvex$' || fail "no message about the damaged file, or it did not get the focus"
grep -q "Main: End Show frmMain " "$protocol" && fail "the main window was shown before the message was answered"
xdotool key Return
wait_until 30 '! xdotool search --onlyvisible --name "^Zorvex\$"' || fail "the message did not close"

wait_until 30 'grep -q "Main: End Show frmMain " "$protocol"' || fail "start-up did not reach the main window"
wait_until 30 '[ -n "$(main_window)" ]' || fail "no window \"Korbalo\" appeared"
kill -0 "$korbalo_pid" || fail "the program ended"

wait_focus "$(main_window)" || fail "the main window did not get the focus"
xdotool key alt+F4
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the program did not close"
wait "$korbalo_pid" || fail "the program ended with status $?"
[ "$(stat -c %s "$sets")" -eq $((size / 2)) ] || fail "the damaged format-set file was overwritten unasked"
echo "PASS"
