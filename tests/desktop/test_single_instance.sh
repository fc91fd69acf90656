#!/usr/bin/env bash
# A second start while the program runs minimised brings the running window back and ends
# without a window of its own; in debug mode both write their start-up protocol.
source "$(dirname "$0")/desktop_lib.sh"
: "${KORBALO_APP_BUILD_DIR:?}"

start_display

mkdir -p "$work/app" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$KORBALO_APP_BUILD_DIR/help" "$KORBALO_APP_BUILD_DIR/Templates" "$work/app/" 2>/dev/null || true
export KORBALO_APP_DIR="$work/app" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
protocol="$work/app/protokol.txt"

visible_windows() { xdotool search --onlyvisible --name '^Korbalo$' 2>/dev/null || true; }
is_hidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
messages() { sed -E 's/^"[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}: (.*)"\r$/\1/' "$protocol"; }

"$KORBALO_BIN" DEBUG >"$work/first.log" 2>&1 &
first_pid=$!
pids+=($first_pid)
wait_until 30 '[ -n "$(visible_windows)" ] || ! kill -0 "$first_pid"'
window=$(visible_windows | head -n1)
[ -n "$window" ] || fail "no window \"Korbalo\" appeared: $(cat "$work/first.log")"
wait_until 20 'grep -q "Main: End Show frmMain " "$protocol"' || fail "start-up did not finish: $(messages)"

# Every line is quoted, dated and ends in CR LF; the start-up lines come in their order.
bad=$(grep -cvE '^"[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}: .*"'$'\r''$' "$protocol" || true)
[ "$bad" = 0 ] || fail "malformed protocol lines: $(cat -A "$protocol")"
expected=("Main: Programm aktiviert" "Main: Sperre in $work/runtime" "RegisterClipboard ..." "Main: Show Splash ..."
    "Main: InitProfiles ..." "Main: LoadRegistry ..." "Main: Show frmMain ..." "Main: End Show frmMain ")
next=0
while IFS= read -r line; do
    [ $next -lt ${#expected[@]} ] && [ "$line" = "${expected[next]}" ] && next=$((next + 1))
done < <(messages)
[ $next -eq ${#expected[@]} ] || fail "start-up line \"${expected[next]}\" missing or out of order: $(messages)"
if messages | grep -q "Mehr als eine Instance"; then fail "the first instance saw another one"; fi

xdotool windowminimize "$window"
wait_until 20 'is_hidden "$window"' || fail "the window could not be minimised"

first_protocol=$(messages)
settings_before=$(cd "$work/config" && find . -type f -exec md5sum {} + | sort)
status=0
# Bounded only against a hang: how fast a second start ends is no matter for a test.
timeout 60 "$KORBALO_BIN" DEBUG >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "second instance ended with status $status: $(cat "$work/second.log")"

wait_until 20 '! is_hidden "$window" || is_active "$window"' || fail "the first window is still minimised"
[ "$(visible_windows | wc -l)" -eq 1 ] || fail "a second window \"Korbalo\" appeared"
kill -0 "$first_pid" || fail "the first instance ended"

# The second instance added its two lines to the running program's protocol and touched no setting.
[ "$(messages)" = "$first_protocol"$'\n'"Main: Programm aktiviert"$'\n'"Main: Mehr als eine Instance erkannt" ] ||
    fail "protocol after the second instance: $(messages)"
[ "$(cd "$work/config" && find . -type f -exec md5sum {} + | sort)" = "$settings_before" ] ||
    fail "the second instance changed the settings"

echo "PASS"
