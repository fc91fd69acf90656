# CopyQ for the desktop benchmarks that measure it beside Korbalo (source it after bench_lib.sh):
#   start_copyq NAME    a CopyQ with its own home, settings and data under $work/NAME (no CopyQ of
#                       the user is touched, and no item of an earlier CopyQ is loaded), up with
#                       its clipboard monitor ($copyq_pid)
#   monitor_pids        the clipboard monitor and the process that serves an item put on the
#                       clipboard: child processes of the server, whose memory counts too
command -v copyq >/dev/null || { echo "copyq is not installed (scripts/setup-deps)" >&2; exit 1; }
monitor_pids() { cat /proc/"$copyq_pid"/task/*/children 2>/dev/null | tr ' ' '\n' | grep . || true; }
start_copyq() {
    export HOME="$work/$1/home" XDG_CONFIG_HOME="$work/$1/config" XDG_DATA_HOME="$work/$1/data" \
        COPYQ_SETTINGS_PATH="$work/$1/settings" COPYQ_SESSION_NAME=bench
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$COPYQ_SETTINGS_PATH"
    copyq >"$work/$1.log" 2>&1 &
    copyq_pid=$!
    pids+=($copyq_pid)
    wait_until 20 'copyq eval "1"' || fail "CopyQ did not start"
    wait_until 20 '[ -n "$(monitor_pids)" ]' || fail "CopyQ has no clipboard monitor"
    sleep 2
}
