#!/usr/bin/env bash
# Started where the session has no bus (none named, none in the runtime directory), on X11 and
# in a Wayland session: the program leaves no bus daemon of its own behind (libdbus would start one
# through dbus-launch, which outlives the program), and says once in the Wayland session, and only
# there, that its hotkey has no portal.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

notice="Keine D-Bus-Sitzung, also kein Desktop-Portal"

# Bus daemons (and their launchers) in this test's environment, named by its runtime directory.
bus_processes() {
    local pid
    for pid in $(pgrep -x 'dbus-(daemon|launch)'); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "XDG_RUNTIME_DIR=$work/runtime" && echo "$pid"
    done
    return 0
}

for session in x11 wayland; do
    case $session in
    x11) start_display ;;
    wayland) start_sway ;;
    esac
    prepare_profile ShowInTray=1
    unset DBUS_SESSION_BUS_ADDRESS
    [ ! -e "$XDG_RUNTIME_DIR/bus" ] || fail "$session: the runtime directory has a bus"
    start_korbalo
    kill "$korbalo_pid"
    wait_ended "$korbalo_pid" "$session: the program" || true
    left=$(bus_processes)
    [ -z "$left" ] || fail "$session: bus processes of the program's own outlived it: $(ps -o pid=,args= -p "$(paste -sd, - <<<"$left")")"
    told=$(grep -cF "$notice" "$work/korbalo.log" || true)
    case $session in
    x11) [ "$told" -eq 0 ] || fail "x11: the notice of no portal was told where no portal is wanted" ;;
    wayland) [ "$told" -eq 1 ] || fail "wayland: the notice of no portal was told $told times, not once" ;;
    esac
done
echo PASS
