#!/usr/bin/env bash
# A second start while the program runs minimised brings the running window back and ends
# without a window of its own; in debug mode both write their start-up protocol.
set -euo pipefail

: "${KORBALO_BIN:?}" "${KORBALO_APP_BUILD_DIR:?}"

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

mkdir -p "$work/app" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$KORBALO_APP_BUILD_DIR/help" "$KORBALO_APP_BUILD_DIR/Templates" "$work/app/" 2>/dev/null || true
export KORBALO_APP_DIR="$work/app" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
protocol="$work/app/protokol.txt"

visible_windows() { xdotool search --onlyvisible --name '^Korbalo$' 2>/dev/null || true; }
is_hidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
messages() { sed -E 's/^"[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}: (.*)"\r$/\1/' "$protocol"; }

"$KORBALO_BIN" DEBUG >"$work/first.log" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 100); do
    window=$(visible_windows | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window \"Korbalo\" appeared: $(cat "$work/first.log")"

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
for _ in $(seq 50); do is_hidden "$window" && break; sleep 0.1; done
is_hidden "$window" || fail "the window could not be minimised"

settings_before=$(cd "$work/config" && find . -type f -exec md5sum {} + | sort)
start=$(date +%s%N)
status=0
timeout 10 "$KORBALO_BIN" DEBUG >"$work/second.log" 2>&1 || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 0 ] || fail "second instance ended with status $status: $(cat "$work/second.log")"
[ "$elapsed_ms" -lt 5000 ] || fail "second instance took ${elapsed_ms} ms"

restored=no
for _ in $(seq 30); do
    if ! is_hidden "$window" || [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; then
        restored=yes
        break
    fi
    sleep 0.1
done
[ "$restored" = yes ] || fail "the first window is still minimised"
[ "$(visible_windows | wc -l)" -eq 1 ] || fail "a second window \"Korbalo\" appeared"
kill -0 "${pids[-1]}" || fail "the first instance ended"

# The second instance started the protocol afresh with its two lines and touched no setting.
mapfile -t second < <(messages)
[ "${#second[@]}" -eq 2 ] && [ "${second[0]}" = "Main: Programm aktiviert" ] &&
    [ "${second[1]}" = "Main: Mehr als eine Instance erkannt" ] ||
    fail "protocol of the second instance: $(messages)"
[ "$(cd "$work/config" && find . -type f -exec md5sum {} + | sort)" = "$settings_before" ] ||
    fail "the second instance changed the settings"

echo "PASS"
