#!/usr/bin/env bash
# The place of the instance lock is one no other user can take: a name squatted in the temporary
# directory, a runtime directory of someone else's or open to others leave the program with the
# private place below ~/.cache, where a second start still finds the first; the protocol names the
# place. A private place that is open to others is refused with a message, and the program runs.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
uid=$(id -u)
protocol="$work/app/protokol.txt"
messages() { sed -E 's/^"[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}: (.*)"\r$/\1/' "$protocol"; }
is_private_dir() { [ -d "$1" ] && [ ! -L "$1" ] && [ "$(stat -c '%u %a' "$1")" = "$uid 700" ]; }
stop_korbalo() {
    kill "$korbalo_pid" 2>/dev/null || true
    wait "$korbalo_pid" 2>/dev/null || true
    wait_until 10 '[ -z "$(main_window)" ]' || fail "$what: the window outlived the program"
}

# Every case starts from a home of its own and a runtime directory as prepare_profile made it.
fresh_places() {
    export HOME="$work/home"
    unset XDG_CACHE_HOME # the fallback lies below this home
    rm -rf "$HOME" "$work/tmp"
    mkdir -p "$HOME" "$work/tmp"
    chmod 1777 "$work/tmp"
    export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime"
    chown "$uid" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}
fallback() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/korbalo"; }

for case in squatted-temporary-name runtime-of-another-user runtime-open-to-others; do
    what=$case
    fresh_places
    case $case in
    squatted-temporary-name)
        # Another user's directory with the name the socket had in the temporary directory
        # without a runtime directory: it cannot be removed, and a socket cannot be made there.
        unset XDG_RUNTIME_DIR
        mkdir "$TMPDIR/korbalo-$uid"
        chown 65534:65534 "$TMPDIR/korbalo-$uid"
        ;;
    runtime-of-another-user) chown 65534 "$XDG_RUNTIME_DIR" ;;
    runtime-open-to-others) chmod 755 "$XDG_RUNTIME_DIR" ;;
    esac

    start_korbalo DEBUG
    wait_until 20 'messages | grep -qx "Main: End Show frmMain "' || fail "$what: start-up did not finish"
    first_protocol=$(messages) # the second start adds to it

    status=0
    timeout 20 "$KORBALO_BIN" DEBUG >"$work/second.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$what: the second start ended with status $status"
    kill -0 "$korbalo_pid" || fail "$what: the first program ended"
    [ "$(xdotool search --onlyvisible --name '^Korbalo$' | wc -l)" -eq 1 ] || fail "$what: a second window appeared"
    [ "$(messages)" = "$first_protocol"$'\n'"Main: Programm aktiviert"$'\n'"Main: Mehr als eine Instance erkannt" ] ||
        fail "$what: protocol of the second start: $(messages)"

    grep -qxF "Main: Sperre in $(fallback)" <<<"$first_protocol" ||
        fail "$what: protocol does not name the place: $first_protocol"
    is_private_dir "$(fallback)" || fail "$what: $(fallback) is not a private directory: $(stat -c '%u %a' "$(fallback)")"
    [ -S "$(fallback)/korbalo-$uid" ] || fail "$what: no socket in $(fallback)"
    stop_korbalo
done

# ---- a private place that others may enter is refused, and said so ----
what=fallback-open-to-others
fresh_places
unset XDG_RUNTIME_DIR
mkdir -p "$(fallback)"
chmod 777 "$(fallback)"
"$KORBALO_BIN" DEBUG >"$work/korbalo.log" 2>&1 &
korbalo_pid=$!
pids+=($korbalo_pid)
wait_until 15 'xdotool search --onlyvisible --name "^Zorvex\$"' || fail "$what: no message about the lock"
box=$(xdotool search --onlyvisible --name '^Zorvex$' | head -n1)
[ -z "$(main_window)" ] || fail "$what: the main window came before the message"
wait_until 20 'xdotool windowactivate "$box" 2>/dev/null; is_active "$box"' || fail "$what: the message did not get the focus"
xdotool key Return
wait_until 15 '[ -n "$(main_window)" ]' || fail "$what: the program did not run on after the message"
if messages | grep -q "Main: Sperre in"; then fail "$what: protocol names a place although none was taken"; fi
[ "$(stat -c '%a' "$(fallback)")" = 777 ] || fail "$what: the refused directory was changed"
[ -z "$(ls -A "$(fallback)")" ] || fail "$what: something was put into the refused directory: $(ls -A "$(fallback)")"
stop_korbalo

echo PASS
