# Shared by the desktop tests: a display of their own (Xvfb + openbox), a temporary configuration
# and profile, the real program, and cleanup of all of it. Source it; then call start_display,
# prepare_profile, start_korbalo.
set -euo pipefail

: "${KORBALO_BIN:?}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
pids=()

cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

# wait_until SECONDS 'CONDITION': evaluates the condition every 0.1 s until it holds.
wait_until() {
    local tries=$(($1 * 10))
    shift
    for ((t = 0; t < tries; t++)); do
        eval "$*" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_until 10 '[ -s "$work/display" ]' || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # openbox is ready when it owns the window-manager selection and names itself.
    wait_until 10 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
}

# A tray host for the notification-area tests.
start_tray_host() {
    trayer --edge bottom --align right --widthtype pixel --width 200 --height 32 --SetDockType true \
        >"$work/trayer.log" 2>&1 &
    pids+=($!)
    wait_until 10 'xdotool search --classname trayer' || fail "trayer did not start"
}

# prepare_profile [KEY=VALUE ...]: the settings file (section [Settings] with the given values
# after the defaults of the tests) and one profile "Test" with its tree file.
prepare_profile() {
    mkdir -p "$work/app" "$work/config/Zorvex" "$work/runtime" "$work/profile"
    chmod 700 "$work/runtime"
    if [ -n "${KORBALO_APP_BUILD_DIR:-}" ]; then
        cp -r "$KORBALO_APP_BUILD_DIR/help" "$KORBALO_APP_BUILD_DIR/Templates" "$work/app/" 2>/dev/null || true
    fi
    export KORBALO_APP_DIR="$work/app" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    profile="$work/profile"
    python3 "$here/clipfiles.py" tree "$profile/Zorvex.zvp" "Test" "$profile/"
    {
        echo "[Settings]"
        local settings=(ShowSplash=0 Dialog=1 ShowInTray=0 StartAsIcon=0 IconAfterSnap=0 IconAfterSetClip=0
            EditPropAfterSnap=0 SnapSound=0 SetBeep=0 LockEdit=0 MainState=0 KeyActivate=L
            ActionUnknownSet=1 UnknownFormats=255 "$@")
        printf '%s\n' "${settings[@]}"
        echo "[Profiles]"
        echo "Count=1"
        echo "Name1=Test"
        echo "File1=$profile/"
    } >"$work/config/Zorvex/Zorvex.conf"
}

main_window() { xdotool search --onlyvisible --name '^Korbalo$' 2>/dev/null | head -n1; }

# start_korbalo [ARGS...]: runs the program and waits for its main window ($window).
start_korbalo() {
    "$KORBALO_BIN" "$@" >"$work/korbalo.log" 2>&1 &
    korbalo_pid=$!
    pids+=($korbalo_pid)
    wait_until 15 '[ -n "$(main_window)" ]' || fail "no window \"Korbalo\" appeared"
    window=$(main_window)
}

active_window() { xdotool getactivewindow 2>/dev/null || true; }
is_active() { [ "$(active_window)" = "$1" ]; }

# Another application: a plain X window with a title of its own, in front ($other).
start_other_application() {
    if [ -z "${other:-}" ] || ! xdotool getwindowname "$other" >/dev/null 2>&1; then
        xmessage -name andere -title "Andere Anwendung" "Andere Anwendung" >"$work/xmessage.log" 2>&1 &
        pids+=($!)
        wait_until 10 'xdotool search --onlyvisible --name "^Andere Anwendung\$"' || fail "no other application"
        other=$(xdotool search --onlyvisible --name '^Andere Anwendung$' | head -n1)
    fi
    bring_to_front "$other" || fail "the other application did not come to the front"
}

bring_to_front() {
    local target=$1
    wait_until 5 'xdotool windowactivate "$target" 2>/dev/null; sleep 0.1; is_active "$target"'
}

# Puts the newest clip (the last node, selected after its capture) back on the clipboard with
# "Bearbeiten" → "Kopieren in Zwischenablage", which acts only on a selection made with the keys:
# the clip is left and selected again first. Waits until the program owns the clipboard.
restore_newest_clip() {
    bring_to_front "$window" || fail "the main window did not come to the front"
    xdotool key --window "$window" End
    sleep 0.3
    xdotool key --window "$window" Up
    sleep 0.3
    xdotool key --window "$window" Down
    sleep 0.3
    xdotool key --window "$window" alt+b k
    wait_until 10 'xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex' ||
        fail "the clip was not restored"
}

clip_files() { find "$profile" -name 'C*.zvc' | sort; }
clip_count() { clip_files | wc -l; }
