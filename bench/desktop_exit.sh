#!/usr/bin/env bash
# The exit under Xvfb: the main window closed (Alt+F4) with a restored clip on the clipboard,
# until the process has ended, the median of three: without a clipboard manager, and with one
# that owns CLIPBOARD_MANAGER but answers nothing. Either way the serving process keeps the clip.
# Beside the time, how often the exit rewrote the settings file (renames onto Zorvex.conf).
# Usage: bench/desktop_exit.sh [build directory]   (default build-bench, built if missing)
# With KORBALO_BENCH_RESULTS set, the figures are appended there as
# "figure<TAB>ours<TAB>baseline<TAB>baseline name<TAB>unit<TAB>target" for bench/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"

GOAL_MS=500
ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }

# exit_run MANAGER: one run (MANAGER none or silent); adds the milliseconds from Alt+F4 to the end
# of the process to $times and the settings file's rewrites to $rewrites. (Not in a subshell: the
# display of this shell has to stay.)
times=()
rewrites=()
exit_run() {
    local start end manager_pid="" watcher
    rm -rf "$work/profile"
    prepare_profile
    KORBALO_TEST_AUTODETECT=1 start_korbalo
    printf 'Ende' | xclip -selection clipboard -i >/dev/null 2>&1 # xclip stays to serve: not on our pipe
    wait_until 10 '[ "$(clip_count)" -eq 1 ]' || fail "the copied text became no clip"
    restore_newest_clip
    if [ "$1" = silent ]; then
        /usr/bin/python3 "$root/tests/desktop/clipboard_manager.py" "$work/requests" silent >"$work/manager.log" 2>&1 &
        manager_pid=$!
        pids+=($manager_pid)
        wait_until 10 'grep -q manager "$work/manager.log"' || fail "the clipboard manager did not start"
    fi
    bring_to_front "$window" || fail "the main window did not come to the front"
    rm -f "$work/watch.in" && mkfifo "$work/watch.in"
    python3 "$root/bench/tools/file_rewrites.py" "$work/config/Zorvex" Zorvex.conf <"$work/watch.in" \
        >"$work/rewrites" 2>"$work/rewrites.log" &
    watcher=$!
    exec 7>"$work/watch.in"
    wait_until 10 'grep -qx ready "$work/rewrites"' || fail "the watch of the settings file did not start"
    start=$(now)
    xdotool key alt+F4
    until ended "$korbalo_pid"; do sleep 0.002; done
    end=$(now)
    wait "$korbalo_pid" 2>/dev/null || true
    exec 7>&-
    wait "$watcher" || fail "the watch of the settings file failed: $(cat "$work/rewrites.log")"
    rewrites+=($(tail -n1 "$work/rewrites"))
    [ "$(xclip -selection clipboard -o)" = Ende ] || fail "the clip did not survive the exit"
    printf 'x' | xclip -selection clipboard -i >/dev/null 2>&1 # the serving process ends
    if [ -n "$manager_pid" ]; then
        kill "$manager_pid"
        wait "$manager_pid" 2>/dev/null || true
    fi
    times+=($(((end - start) / 1000000)))
}
# The median of three runs: one run alone varies by half on a shared machine.
median_of_three() {
    times=()
    rewrites=()
    exit_run "$1" && exit_run "$1" && exit_run "$1"
    printf '%s\n' "${times[@]}" | sort -n | sed -n 2p >"$work/$1"
    printf '%s\n' "${rewrites[@]}" | sort -n | sed -n 2p >"$work/$1.rewrites"
}

start_display
median_of_three none
median_of_three silent
t_none=$(cat "$work/none") t_silent=$(cat "$work/silent") w_none=$(cat "$work/none.rewrites")

printf '\n%-60s %8s\n' "exit with a restored clip (Alt+F4 until the process ended)" "program"
printf '%-60s %6d ms\n' "no clipboard manager" "$t_none"
printf '%-60s %6d ms\n' "a clipboard manager that answers nothing" "$t_silent"
printf '%-60s %6d\n' "rewrites of the settings file at the exit" "$w_none"

result "exit with a restored clip, no clipboard manager [ms]" "$t_none" "$GOAL_MS" "goal" ms "<=1"
result "exit with a restored clip, a silent clipboard manager [ms]" "$t_silent" "$GOAL_MS" "goal" ms "<=1"
result "rewrites of the settings file at the exit" "$w_none" 1 "goal" writes "<=1"
