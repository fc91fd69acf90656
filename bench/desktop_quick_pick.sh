#!/usr/bin/env bash
# The quick pick from a real key press under Xvfb: 20 profiles of 32 000 nodes in all, ALT+CTRL+V
# pressed through XTEST while another window has the focus, until the popup is mapped; the median
# of nine presses (Escape closes it between them). The press is the hotkey's grab on the X server,
# so the figure holds what the user waits for: the event's way to the program and the popup made,
# filled and shown.
# Usage: bench/desktop_quick_pick.sh [build directory]; KORBALO_BENCH_RESULTS as in desktop_copyq.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"
NODES=${KORBALO_BENCH_NODES:-32000}
GOAL_MS=100

start_display
prepare_profile KeyQuickPick=V
list=$("$build/bench/korbalo_benchfiles" profiles "$work/profiles" 20 "$NODES" 4096 2>/dev/null)
bench_profiles "$work/config/Zorvex/Zorvex.conf" "$list"
start_korbalo
start_other_application

popup() { visible_window_named '^Schnellauswahl$'; }
times=()
for round in 1 2 3 4 5 6 7 8 9; do
    bring_to_front "$other" || fail "the other application did not come to the front"
    shown=$(/usr/bin/python3 "$root/bench/tools/key_to_map.py" Schnellauswahl v Control_L Alt_L) || fail "no popup after ALT+CTRL+V"
    wait_until 20 '[ -n "$(popup)" ]' || fail "the window mapped was not the popup"
    times+=("$shown")
    xdotool key Escape
    wait_until 20 '[ -z "$(popup)" ]' || fail "Escape did not close the popup"
done
median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 5p)
printf '\n%-60s %8s ms\n' "quick pick, $NODES nodes: ALT+CTRL+V until the popup is mapped" "$median"
result "quick pick popup after the key, $NODES nodes [ms]" "$median" "$GOAL_MS" "goal" ms "<=1"
