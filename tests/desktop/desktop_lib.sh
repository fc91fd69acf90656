# Shared by the desktop tests: a display of their own (Xvfb + openbox), a session bus of their
# own, a temporary configuration and profile, the real program, and cleanup of all of it. Source
# it; then call start_display, prepare_profile, start_korbalo. The tests wait for states (a
# window, the focus, a file, a property, a process), never for a time: on a loaded machine
# everything may take long. Every wait has an end, and a test that cannot finish says where it
# stood before ctest ends it.
set -euo pipefail

: "${KORBALO_BIN:?}"
# The tests read the German texts: German whatever the machine's locale (the program takes
# LANGUAGE first). A test of the languages sets its own.
export LANGUAGE=de
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
pids=()
xvfb_pid=""
bus_pid=""
watchdog_pid=""
# The program under test, once started; see wait_until.
korbalo_pid=""
korbalo_ending=""
# What the test waits for right now, and the last wait that ran out (both named by a failure).
waiting_for=""
ran_out=""

# end_process PID: TERM, and KILL for a process that is still there after a while; a process of
# the test's own is waited for (no zombie, no status left for later).
end_process() {
    local try
    builtin kill "$1" 2>/dev/null || return 0
    for ((try = 0; try < 100; try++)); do
        builtin kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    builtin kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    [ -z "$watchdog_pid" ] || end_process "$watchdog_pid"
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        end_process "${pids[i]}"
    done
    [ -z "$bus_pid" ] || end_process "$bus_pid"
    if [ -n "${KEEP_WORK:-}" ]; then
        echo "kept: $work" >&2
    else
        chmod -R u+w "$work" 2>/dev/null || true
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# The processes below PID, each with its age in seconds and its command line.
processes_below() {
    local below
    below=$(ps -e -o pid=,ppid= | awk -v top="$1" '
        { parent[$1] = $2 }
        END {
            found[top] = 1
            do { more = 0; for (p in parent) if (!(p in found) && (parent[p] in found)) { found[p] = 1; more = 1 } } while (more)
            for (p in found) if (p != top) print p }' | paste -sd, -) || true
    [ -z "$below" ] || ps -o pid=,etimes=,args= -p "$below" 2>/dev/null | cut -c1-200 || true
}

fail() {
    echo "FAIL: $*" >&2
    [ -z "$waiting_for" ] || echo "(waiting for: $waiting_for)" >&2
    [ -z "$ran_out" ] || echo "(the last wait that ran out: $ran_out)" >&2
    if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "(the test's X server ${DISPLAY:-} has ended)" >&2
    elif [ -n "$xvfb_pid" ]; then
        local active focus
        active=$(xdotool getactivewindow 2>/dev/null || true)
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        echo "(active window: ${active:-none} \"$(xdotool getwindowname "${active:-0}" 2>/dev/null || true)\";" \
            "focus: ${focus:-none}; visible: $(xdotool search --onlyvisible --name . 2>/dev/null |
                while read -r w; do printf '%s "%s" ' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)"; done))" >&2
    fi
    for log in "$work"/*.log; do
        # (Xvfb's lines about the display numbers in use by other servers say nothing)
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; grep -v '^_XSERVTrans' "$log" | tail -n 20 >&2; }
    done
    exit 1
}

# The test cannot finish within its time (ctest's timeout, KORBALO_TEST_TIMEOUT): ctest would end it
# without a word, so a watchdog signals it a little earlier, and the test says where it stood.
# A test blocked in a command hears the signal only once the command returns: the watchdog ends
# the test's direct children when the test does not react.
stood_at() {
    # (bash gives a trap no line of the command it interrupted, only those of the calls around it)
    local i where="in ${FUNCNAME[1]}"
    for ((i = 2; i < ${#FUNCNAME[@]}; i++)); do
        where+=", called from ${BASH_SOURCE[i]##*/}:${BASH_LINENO[i - 1]} (${FUNCNAME[i]})"
    done
    trap - USR2
    fail "the test did not finish within ${test_limit}s; it stood $where"
}
start_watchdog() {
    local test_pid=$$
    test_limit=${KORBALO_TEST_TIMEOUT:-300}
    local after=$((test_limit > 60 ? test_limit - 20 : test_limit * 2 / 3))
    mkfifo "$work/watchdog"
    trap stood_at USR2
    (
        trap - EXIT USR2
        # Nothing is ever written to the fifo: the read is a pause that its end cuts short.
        exec 3<>"$work/watchdog"
        read -r -t "$after" -u 3 && exit 0
        echo "TIMEOUT: $(basename "$0") has run for $after s; its processes:" >&2
        processes_below "$test_pid" >&2
        builtin kill -USR2 "$test_pid" 2>/dev/null || exit 0
        for ((try = 0; try < 50; try++)); do
            read -r -t 0.1 -u 3 && break
            builtin kill -0 "$test_pid" 2>/dev/null || exit 0
        done
        for child in $(ps -o pid= --ppid "$test_pid"); do
            [ "$child" = "$BASHPID" ] || builtin kill "$child" 2>/dev/null || true
        done
    ) &
    watchdog_pid=$!
}
start_watchdog

# The program under test ends only when the test has ended it: a wait fails at once, naming the
# program's status, when the program ended meanwhile and the test neither sent it a signal (kill)
# nor waits for its end (a condition naming $korbalo_pid).
kill() {
    local argument
    [ "${1:-}" = -0 ] || for argument in "$@"; do
        [ -z "$korbalo_pid" ] || [ "$argument" != "$korbalo_pid" ] || korbalo_ending=$korbalo_pid
    done
    builtin kill "$@"
}
program_gone() {
    [ -n "$korbalo_pid" ] && [ "$korbalo_ending" != "$korbalo_pid" ] && ! builtin kill -0 "$korbalo_pid" 2>/dev/null
}
program_end() {
    local status=0
    wait "$korbalo_pid" 2>/dev/null || status=$?
    if [ "$status" -eq 127 ]; then echo "(its status unknown: not a child of the test)"
    elif [ "$status" -gt 128 ]; then echo "by signal SIG$(builtin kill -l $((status - 128)))"
    else echo "with status $status"; fi
}

# wait_until SECONDS 'CONDITION': evaluates the condition every 0.1 s until it holds; false when it
# has not held within about SECONDS (more on a loaded machine: the tries are counted). Fails at
# once when the program under test ended unasked meanwhile (see kill above).
wait_until() {
    # (names of their own: the condition sees the caller's variables)
    local _wait_seconds=$1 _wait_tries=$(($1 * 10)) _wait_try _wait_at="${BASH_SOURCE[1]##*/}:${BASH_LINENO[0]}"
    shift
    waiting_for="$* ($_wait_at)"
    [[ $* != *korbalo_pid* ]] || korbalo_ending=$korbalo_pid
    for ((_wait_try = 0; _wait_try < _wait_tries; _wait_try++)); do
        if eval "$*" >/dev/null 2>&1; then
            waiting_for=""
            return 0
        fi
        ! program_gone || fail "the program under test (pid $korbalo_pid) has ended $(program_end)"
        sleep 0.1
    done
    waiting_for=""
    ran_out="$* ($_wait_at, ${_wait_seconds}s)"
    return 1
}

# wait_ended PID 'WHAT' [SECONDS]: the status of a process of the test's own once it has ended;
# fails naming WHAT, and the processes still below it, when it runs on after about SECONDS (30).
wait_ended() {
    local ending=$1
    wait_until "${3:-30}" '! builtin kill -0 "$ending"' || fail "$2 did not end; below it: $(processes_below "$ending")"
    wait "$ending"
}

# A session bus of the test's own that can start nothing: no portal mounts itself into the test's
# runtime directory, none answers in place of the desktop. KORBALO_TEST_SESSION_BUS=none runs the
# test without any bus instead, as on a desktop that has none.
start_session_bus() {
    unset DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
    [ "${KORBALO_TEST_SESSION_BUS:-own}" != none ] || return 0
    cat >"$work/session-bus.conf" <<CONFIG
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
    dbus-daemon --nofork --nopidfile --config-file="$work/session-bus.conf" --print-address=3 \
        3>"$work/session-bus.address" 2>"$work/session-bus.err" &
    bus_pid=$! # not among $pids: tests take the first of those for their X server
    wait_until 20 '[ -s "$work/session-bus.address" ]' ||
        fail "the test's session bus did not start: $(cat "$work/session-bus.err")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session-bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}
start_session_bus

# A display of our own: Xvfb picks a free number and writes it to the descriptor once it listens;
# every client is told that number through DISPLAY. -noreset: without it the server resets when
# its last client leaves and refuses a client that connects meanwhile (the program's own display
# probe is such a last client before Qt connects). A server that ended before it answered is
# replaced by another.
start_display() {
    local attempt
    unset WAYLAND_DISPLAY XAUTHORITY
    export QT_QPA_PLATFORM=xcb XDG_SESSION_TYPE=x11
    for attempt in 1 2 3 4 5; do
        : >"$work/display"
        Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb_pid=$!
        if wait_until 30 '[ -s "$work/display" ] || ! kill -0 "$xvfb_pid"' && [ -s "$work/display" ]; then
            export DISPLAY=":$(head -n1 "$work/display")"
            if wait_until 10 '! kill -0 "$xvfb_pid" || xprop -root' && kill -0 "$xvfb_pid" 2>/dev/null; then
                break
            fi
        fi
        echo "Xvfb (try $attempt) did not come up: $(tail -n 3 "$work/xvfb.log")" >&2
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    [ -n "$xvfb_pid" ] || fail "Xvfb did not start"
    pids+=("$xvfb_pid")
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # openbox is ready when it owns the window-manager selection and names itself.
    wait_until 20 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
}

# A tray host for the notification-area tests.
start_tray_host() {
    trayer --edge bottom --align right --widthtype pixel --width 200 --height 32 --SetDockType true \
        >"$work/trayer.log" 2>&1 &
    pids+=($!)
    wait_until 20 'xdotool search --classname trayer' || fail "trayer did not start"
}

# The program's windows on screen (main window, tray icon, an open menu), mapped ones only;
# xdotool's --onlyvisible leaves out the embedded icon and the menu.
mapped_own_windows() {
    local w
    for w in $(xdotool search --classname korbalo 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$w"
    done
}
# The tray icon: the program's window inside the tray host's strip at the bottom right.
tray_icon() {
    local w
    for w in $(mapped_own_windows); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -le 48 ] && [ "$HEIGHT" -le 48 ] && { echo "$w"; return 0; }
    done
    return 1
}

# prepare_profile [KEY=VALUE ...]: the settings file (section [Settings] with the given values
# after the defaults of the tests) and one profile "Test" with its tree file.
prepare_profile() {
    mkdir -p "$work/app" "$work/config/Zorvex" "$work/runtime" "$work/profile" "$work/cache" "$work/data"
    chmod 700 "$work/runtime"
    if [ -n "${KORBALO_APP_BUILD_DIR:-}" ]; then
        cp -r "$KORBALO_APP_BUILD_DIR/help" "$KORBALO_APP_BUILD_DIR/Templates" "$work/app/" 2>/dev/null || true
    fi
    export KORBALO_APP_DIR="$work/app" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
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
    wait_until 30 '[ -n "$(main_window)" ]' || fail "no window \"Korbalo\" appeared"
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

# A second plain application ($probe) that writes down the keys it gets (key_probe.py).
start_key_probe() {
    if [ -z "${probe:-}" ] || ! xdotool getwindowname "$probe" >/dev/null 2>&1; then
        /usr/bin/python3 "$here/key_probe.py" Tastenprobe >"$work/keys.txt" 2>"$work/key_probe.log" &
        pids+=($!)
        wait_until 20 'grep -qx ready "$work/keys.txt" && xdotool search --onlyvisible --name "^Tastenprobe\$"' ||
            fail "the key probe did not start"
        probe=$(xdotool search --onlyvisible --name '^Tastenprobe$' | head -n1)
    fi
}

# key_reaches_probe KEYS LETTER: sends KEYS (xdotool's names, e.g. ctrl+alt+l) with the probe in
# front; true once the probe got LETTER, that is when no program (the one under test) holds the
# combination. False after a while when one does.
key_reaches_probe() {
    local keys=$1 letter=$2 before
    start_key_probe
    wait_focus "$probe" || fail "the key probe did not get the focus"
    before=$(grep -cx "$letter" "$work/keys.txt" || true)
    xdotool key "$keys"
    wait_until 10 '[ "$(grep -cx "$letter" "$work/keys.txt" || true)" -gt "$before" ]'
}

# wait_focus WINDOW [SECONDS]: asks the window manager to activate WINDOW until it is the active
# window (_NET_ACTIVE_WINDOW) and has the keyboard focus; keys sent after that reach it. Send them
# with a plain "xdotool key", not with --window: xdotool sends a key for the focused window through
# XTEST and for another one as a sent event; when the press opens a dialog, the release goes the
# other way and the server keeps the key held down for every later key (Ctrl+Escape, not Escape).
wait_focus() {
    local target=$1 seconds=${2:-20} round
    for ((round = 0; round < seconds; round++)); do
        xdotool windowactivate "$target" >/dev/null 2>&1 || true
        wait_until 1 'is_active "$target" && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$target" ]' && return 0
    done
    return 1
}

bring_to_front() { wait_focus "$1"; }

# The only window now visible with the title, its id (empty while there is none or several).
visible_window_named() {
    local found
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
    [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] && echo "$found"
}

# wait_dialog 'TITLE-REGEX' → $dialog: the dialog is shown and has the focus.
wait_dialog() {
    local title=$1
    wait_until 20 '[ -n "$(visible_window_named "$title")" ]' || return 1
    dialog=$(visible_window_named "$title")
    wait_focus "$dialog"
}

# all_traced PID: strace (or another tracer) is attached to every thread of the process.
all_traced() {
    local task
    for task in /proc/"$1"/task/*; do
        grep -q "^TracerPid:[[:space:]]*[1-9]" "$task/status" || return 1
    done
}

# Puts the newest clip (the last node, selected after its capture) back on the clipboard with
# "Bearbeiten" → "Kopieren in Zwischenablage", which acts only on a selection made with the keys:
# the clip is left and selected again first. Waits until the program owns the clipboard.
restore_newest_clip() {
    bring_to_front "$window" || fail "the main window did not come to the front"
    xdotool key End Up Down alt+b k
    wait_until 20 'xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex' ||
        fail "the clip was not restored"
}

clip_files() { find "$profile" -name 'C*.zvc' | sort; }

# serving_on VARIABLE: the serving processes (korbalo-serve) of this test's display or compositor,
# named by the environment variable that names it (DISPLAY, WAYLAND_DISPLAY); other tests may have
# their own.
serving_on() {
    local pid
    for pid in $(pgrep -x korbalo-serve); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "$1=${!1}" && echo "$pid"
    done
    return 0
}
clip_count() { clip_files | wc -l; }

# The program's memory as the kernel counts it (kB): status_kb VmRSS, status_kb VmHWM (the peak);
# restart_peak makes the peak start again at the present size.
status_kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$korbalo_pid/status"; }
restart_peak() { echo 5 >"/proc/$korbalo_pid/clear_refs"; }
sizes_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2,3 | paste -sd, -; }

# copy_into_clip FILE TYPE COUNT 'SIZES': copies FILE under TYPE with xclip and waits until there
# are COUNT clips and the newest one ($clip) holds the records SIZES ("name<TAB>bytes,...").
copy_into_clip() {
    local count=$3 sizes=$4
    xclip -selection clipboard -t "$2" -i "$1"
    wait_until 60 '[ "$(clip_count)" -eq "$count" ]' || fail "the $2 copy became no clip"
    clip=$(ls -t $(clip_files) | head -n1)
    wait_until 120 '[ "$(sizes_of "$clip")" = "$sizes" ]' || fail "the clip holds other records: $(sizes_of "$clip")"
}

# swap_l_and_semicolon: a keymap change on the server: the letter L moves to the key of the
# semicolon and the semicolon to L's key; returns once the server reports the new map.
key_of() { xmodmap -pke | awk -v sym="$1" '$4 == sym && !found { print $2; found = 1 }'; }
swap_l_and_semicolon() {
    local l_key semicolon_key
    l_key=$(key_of l)
    semicolon_key=$(key_of semicolon)
    [ -n "$l_key" ] && [ -n "$semicolon_key" ] || fail "no keys for l and semicolon: $(xmodmap -pke | head -n 60)"
    xkbcomp -w0 -xkb "$DISPLAY" "$work/keymap.xkb"
    sed -i -e "s/<AC09> = $l_key;/<AC09> = $semicolon_key;/" -e "s/<AC10> = $semicolon_key;/<AC10> = $l_key;/" \
        "$work/keymap.xkb"
    xkbcomp -w0 "$work/keymap.xkb" "$DISPLAY"
    wait_until 10 '[ "$(key_of l)" = "$semicolon_key" ]' ||
        fail "the keymap did not change: $(xmodmap -pke | grep -E " (l|semicolon) ")"
}

# keyboard_grabbed: whether some client holds the keyboard (a popup menu does once it takes the
# keys); a grab of our own that succeeds is let go at once.
keyboard_grabbed() {
    /usr/bin/python3 -c '
import sys
from Xlib import X, display
d = display.Display()
status = d.screen().root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, X.CurrentTime)
if status == X.GrabSuccess:
    d.ungrab_keyboard(X.CurrentTime)
    d.sync()
sys.exit(0 if status == X.AlreadyGrabbed else 1)'
}

# Clip numbers of the profile's tree file, in the order of the tree.
tree_order() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | cut -f1 | paste -sd, -; }

# copy_numbered N: copies "Kopie 1" … "Kopie N" with xclip, each once the one before is a clip
# (automatic capture on, the profile empty before).
copy_numbered() {
    local copy
    for ((copy = 1; copy <= $1; copy++)); do
        printf 'Kopie %s' "$copy" | xclip -selection clipboard -i
        wait_until 20 '[ "$(tree_order)" = "$(seq -s, 1 "$copy")" ]' ||
            fail "copy $copy became no clip (tree: $(tree_order))"
    done
}
