# Shared by the Wayland desktop tests (source after desktop_lib.sh): a headless sway with its
# Xwayland, or weston on an X server of the test's own, each run by an unprivileged user (sway
# refuses root) with a runtime directory of its own; the program runs on the compositor's
# Xwayland as it would in such a session, the Wayland clients (wl-copy, wl-paste) on the
# compositor itself.

wayland_user=$(id -un)
[ "$(id -u)" -eq 0 ] && wayland_user=korbalo-wayland # created by scripts/setup-deps
wl_runtime=$(mktemp -d /tmp/korbalo-wayland.XXXXXX)
chmod 700 "$wl_runtime"
trap 'cleanup; rm -rf "$wl_runtime"' EXIT

# A compositor only fails to run where it has nothing to run on: such a machine skips the test.
skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# "${as_wayland_user[@]}" COMMAND...: runs the command as the compositor's user, in its runtime
# directory. A prefix, not a function: started with & the command itself is the test's child
# (its process id in $!), so that the cleanup ends the compositor and not only a subshell.
as_wayland_user=(env -i HOME="$wl_runtime" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$wl_runtime")
[ "$(id -u)" -eq 0 ] &&
    as_wayland_user=(setpriv --reuid="$wayland_user" --regid="$wayland_user" --init-groups "${as_wayland_user[@]}")

prepare_wayland_user() {
    id "$wayland_user" >/dev/null 2>&1 || skip "no user $wayland_user to run the compositor (scripts/setup-deps)"
    [ "$(id -u)" -eq 0 ] && chown "$wayland_user" "$wl_runtime"
    unset WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK XAUTHORITY
}

# The compositor's Xwayland lets the test's own user in (the program and xdotool run as it).
open_xwayland() {
    wait_until 30 '"${as_wayland_user[@]}" DISPLAY="$DISPLAY" xhost +si:localuser:"$(id -un)"' ||
        fail "Xwayland on $DISPLAY did not come up"
    export QT_QPA_PLATFORM=xcb XDG_SESSION_TYPE=wayland
}

# Xwayland under wlroots takes one of the displays :0 to :32; on a machine running many X
# servers all of them may be in use for a while.
free_low_display() {
    local n
    for ((n = 0; n <= 32; n++)); do
        [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] && return 0
    done
    return 1
}

# start_sway: a headless sway (software rendering) with Xwayland; exports WAYLAND_DISPLAY,
# SWAYSOCK and DISPLAY (its Xwayland). A sway whose Xwayland found no display is started again
# once one is free.
start_sway() {
    prepare_wayland_user
    cat >"$wl_runtime/sway.config" <<'CONFIG'
xwayland force
focus_on_window_activation focus
CONFIG
    chmod 644 "$wl_runtime/sway.config"
    local attempt sway_pid
    for attempt in 1 2 3 4 5; do
        wait_until 120 free_low_display || fail "no display of :0 to :32 became free for Xwayland"
        rm -f "$wl_runtime"/x-display "$wl_runtime"/sway-ipc.*.sock
        "${as_wayland_user[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
            sway -c "$wl_runtime/sway.config" >"$work/sway.log" 2>&1 &
        sway_pid=$!
        pids+=($sway_pid)
        wait_until 30 'ls "$wl_runtime"/sway-ipc.*.sock || ! kill -0 "$sway_pid"'
        kill -0 "$sway_pid" 2>/dev/null || skip "sway cannot run here: $(tail -n 3 "$work/sway.log")"
        SWAYSOCK=$(ls "$wl_runtime"/sway-ipc.*.sock)
        export SWAYSOCK
        wait_until 30 'ls "$wl_runtime"/wayland-[0-9]' || fail "sway offers no Wayland socket"
        WAYLAND_DISPLAY="$wl_runtime/$(cd "$wl_runtime" && ls -d wayland-[0-9] | head -n1)"
        export WAYLAND_DISPLAY
        if ! grep -q "Failed to start Xwayland" "$work/sway.log"; then
            swaymsg exec 'printf %s "$DISPLAY" >"$XDG_RUNTIME_DIR/x-display.tmp" && mv "$XDG_RUNTIME_DIR/x-display.tmp" "$XDG_RUNTIME_DIR/x-display"' >/dev/null
            wait_until 30 '[ -e "$wl_runtime/x-display" ]' || fail "sway did not run a command"
            if [ -s "$wl_runtime/x-display" ]; then
                DISPLAY=$(cat "$wl_runtime/x-display")
                export DISPLAY
                open_xwayland
                return 0
            fi
        fi
        echo "sway (try $attempt) has no Xwayland: $(grep -m1 'No display available' "$work/sway.log" || true)" >&2
        kill "$sway_pid" 2>/dev/null || true
        wait "$sway_pid" 2>/dev/null || true
    done
    fail "sway started no Xwayland"
}

# The shell of the view sway has focused: xdg_shell (a Wayland window) or xwayland.
focused_shell() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        return node.get("shell") or node.get("type")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = walk(child)
        if found:
            return found
print(walk(json.load(sys.stdin)) or "")'
}

# A Wayland window (one of weston's demo clients): in front, no X window has the focus.
start_wayland_window() {
    weston-flower >"$work/wayland-window.log" 2>&1 &
    pids+=($!)
    wait_until 20 '[ "$(focused_shell)" = xdg_shell ]' || fail "the Wayland window did not get the focus"
}

focus_wayland_window() {
    swaymsg '[shell="xdg_shell"] focus' >/dev/null
    wait_until 20 '[ "$(focused_shell)" = xdg_shell ]' || fail "the Wayland window did not get the focus"
}

focus_x_window() {
    swaymsg "[shell=\"xwayland\" title=\"$1\"] focus" >/dev/null
    wait_until 20 '[ "$(focused_shell)" = xwayland ]' || fail "the X window \"$1\" did not get the focus"
}

# wl_copy [OPTIONS]: wl-copy in the foreground of a process of the test's own (ended with the
# test, not holding the test's output open), copying standard input.
wl_copy() {
    wl-copy --foreground "$@" <&0 >/dev/null 2>>"$work/wl-copy.log" &
    pids+=($!)
}

# start_weston: weston as a window on the test's X server (its headless backend has no seat),
# with Xwayland; exports WAYLAND_DISPLAY and DISPLAY (its Xwayland). Call after start_display.
start_weston() {
    prepare_wayland_user
    xhost +si:localuser:"$wayland_user" >/dev/null
    "${as_wayland_user[@]}" DISPLAY="$DISPLAY" weston --backend=x11-backend.so --xwayland --socket=wayland-korbalo \
        --width=1024 --height=720 >"$work/weston.log" 2>&1 &
    local weston_pid=$!
    pids+=($weston_pid)
    wait_until 30 '{ [ -S "$wl_runtime/wayland-korbalo" ] && grep -q "xserver listening on display" "$work/weston.log"; } ||
        ! kill -0 "$weston_pid"'
    kill -0 "$weston_pid" 2>/dev/null || skip "weston cannot run here: $(tail -n 3 "$work/weston.log")"
    WAYLAND_DISPLAY="$wl_runtime/wayland-korbalo"
    DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$' | head -n1)
    export WAYLAND_DISPLAY DISPLAY
    open_xwayland
}
