#!/usr/bin/env bash
# Ending by a signal (logout, hang-up, Ctrl+C), also with a modal dialog open and with a second
# signal during the unload, by the session manager's logout, and because the X server went away:
# each writes the exit state a close writes (window position, every option, active container,
# profile list), and a signal or the logout ends with status 0. The options dialog left open is
# cancelled, not applied; the question "Clip löschen" left open is answered "Nein".
source "$(dirname "$0")/desktop_lib.sh"

unset SESSION_MANAGER # the program joins only the test's own session below
start_display
xvfb_pid=${pids[0]}
settings="$work/config/Zorvex/Zorvex.conf"
setting() { sed -n "s/^$1=//p" "$settings"; }

# The program with SIGINT and SIGHUP at their defaults: a background job of this script has them
# ignored, and the program keeps a disposition it was started with.
start_with_default_signals() {
    KORBALO_BIN=env start_korbalo --default-signal=INT,HUP "$KORBALO_BIN"
}

# Moves the window away from where it started and opens the options dialog, which also shows
# that the move has been processed (the key comes after it on the same connection); toggles
# "Strukturaktionen sperren", which has the focus. The dialog stays open or is cancelled.
move_and_edit_options() {
    local keep_open=$1
    xdotool windowmove "$window" 400 300
    wait_until 20 'xdotool getwindowgeometry "$window" | grep -q "Position: 4[0-9][0-9],3[0-9][0-9]"' ||
        fail "the window did not move"
    bring_to_front "$window" || fail "the main window did not come to the front"
    xdotool key alt+e o
    wait_until 20 'xdotool search --onlyvisible --name "^Optionen\$"' || fail "the options dialog did not open"
    dialog=$(xdotool search --onlyvisible --name '^Optionen$' | head -n1)
    wait_focus "$dialog" || fail "the options dialog did not get the focus"
    xdotool key space
    if [ "$keep_open" = closed ]; then
        xdotool key Escape
        wait_until 20 '! xdotool search --onlyvisible --name "^Optionen\$"' || fail "the options dialog did not close"
    elif [ "$keep_open" = nested ]; then
        # Over it the sound file selection: tab "Clipboard" (the focus on "Automatische
        # Erfassung"), three steps on the button "...".
        xdotool key ctrl+Tab Tab Tab Tab space
        wait_until 20 'xdotool search --onlyvisible --name "^Sounddatei auswählen\$"' ||
            fail "the file selection did not open over the options dialog"
    fi
}

# What only the exit save writes: the moved position, every option (none was in the file before),
# the active container; the cancelled dialog changed nothing.
check_exit_state() {
    local row=$1
    [ "$(setting MainLeft)" -ge 5000 ] || fail "$row: MainLeft $(setting MainLeft), not the moved position"
    [ "$(setting MainTop)" -ge 3500 ] || fail "$row: MainTop $(setting MainTop), not the moved position"
    for key in TopWindow NewMaxLen SetClipByDblClick UnknownSet Splitter MainWidth ActiveContainer; do
        grep -q "^$key=" "$settings" || fail "$row: \"$key\" was not written at the exit"
    done
    [ "$(setting ActiveContainer)" = 0 ] || fail "$row: ActiveContainer $(setting ActiveContainer)"
    [ "$(setting LockEdit)" = 0 ] || fail "$row: the cancelled options dialog was applied"
    [ "$(setting Count)" = 1 ] && [ "$(setting File1)" = "$profile/" ] || fail "$row: the profile list was lost"
}

# signals sent | options dialog at the signal
rows=(
    "TERM|open"
    "TERM|nested"
    "TERM|closed"
    "HUP|open"
    "INT|closed"
    "TERM TERM|open"
)
for row in "${rows[@]}"; do
    IFS='|' read -r sent dialog_state <<<"$row"
    prepare_profile MainLeft=1000 MainTop=1000
    start_with_default_signals
    move_and_edit_options "$dialog_state"
    for signal in $sent; do kill -s "$signal" "$korbalo_pid"; done
    wait_until 15 '! kill -0 "$korbalo_pid"' || fail "$row: the program did not end"
    status=0
    wait "$korbalo_pid" || status=$?
    [ "$status" = 0 ] || fail "$row: the program ended with status $status"
    check_exit_state "$row"
done

# The delete question open at the signal: the clip stays, node and file, and the exit save is written.
prepare_profile
printf 'bleibt\0' >"$work/text.bin"
python3 "$here/clip_fixture.py" "$profile" Test "1:Text:$work/text.bin"
start_with_default_signals
bring_to_front "$window" || fail "delete question: the main window did not come to the front"
xdotool key End Delete
wait_dialog '^Clip löschen$' || fail "delete question: Delete asked no question"
kill -s TERM "$korbalo_pid"
wait_until 15 '! kill -0 "$korbalo_pid"' || fail "delete question: the program did not end"
status=0
wait "$korbalo_pid" || status=$?
[ "$status" = 0 ] || fail "delete question: the program ended with status $status"
[ "$(tree_order)" = 1 ] && [ -e "$profile/C1.zvc" ] ||
    fail "delete question: the clip was deleted (tree: $(tree_order); files: $(clip_files | paste -sd' ' -))"
grep -q '^TopWindow=' "$settings" || fail "delete question: the exit save was not written"

# The session manager's logout. Its save request writes the state and leaves the program running
# (a logout can still be cancelled); its "die" then ends the program through the unload.
mkfifo "$work/sm.in"
"${KORBALO_SESSION_MANAGER:?}" <"$work/sm.in" >"$work/sm.log" 2>&1 &
pids+=($!)
exec 4>"$work/sm.in"
wait_until 20 'grep -q "^SESSION_MANAGER=" "$work/sm.log"' || fail "the session manager did not start"
prepare_profile MainLeft=1000 MainTop=1000
SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$work/sm.log") start_korbalo
wait_until 10 'grep -qx registered "$work/sm.log"' || fail "the program did not join the session"
move_and_edit_options closed
echo cancel >&4
wait_until 10 'grep -qx cancelled "$work/sm.log"' || fail "the session manager's save request got no answer"
kill -0 "$korbalo_pid" || fail "a cancelled logout ended the program"
check_exit_state "cancelled logout"
sed -i '/^TopWindow=/d; s/^MainLeft=.*/MainLeft=1000/' "$settings"
# The options dialog still opens, so the window is still in use; the logout ends it.
move_and_edit_options open
echo logout >&4
wait_until 15 '! kill -0 "$korbalo_pid"' || fail "the logout did not end the program"
status=0
wait "$korbalo_pid" || status=$?
[ "$status" = 0 ] || fail "logout: the program ended with status $status"
grep -qx died "$work/sm.log" || fail "the session manager did not end the session"
check_exit_state "logout"
exec 4>&-

# The X server goes away under the program: what needs no X server is still written.
prepare_profile MainLeft=1000 MainTop=1000
start_korbalo
move_and_edit_options closed
kill -KILL "$xvfb_pid"
wait_until 15 '! kill -0 "$korbalo_pid"' || fail "the program outlived its X server"
check_exit_state "X server gone"

echo PASS
