#!/usr/bin/env bash
# On KDE Plasma 5 (kwin_wayland with its Xwayland, xdg-desktop-portal and its KDE backend on a
# session bus of the test's own): the program's ALT+CTRL+L becomes a global shortcut of the
# desktop, in one portal session; its activation brings the window forward while a Wayland window
# has the focus; a key the user gave it in the desktop's settings is still its key after a restart.
# The activation is the desktop's own (kglobalaccel's invocation of the shortcut): kwin_wayland
# --virtual has no keyboard a test could press.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

portal=/usr/libexec/xdg-desktop-portal
for needed in /usr/bin/kwin_wayland "$portal" /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde dbus-daemon gdbus weston-flower; do
    [ -e "$needed" ] || command -v "$needed" >/dev/null || skip "$needed is not installed (scripts/setup-deps)"
done

# The bus of the test's own, for the test's user and the compositor's; the portals it starts when
# asked are ended with it, by the process ids the bus knows them by.
bus_dir="$work/bus"
mkdir -p "$bus_dir" "$work/portal-runtime"
chmod 755 "$work" "$bus_dir"
chmod 700 "$work/portal-runtime"
cat >"$bus_dir/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:dir=$bus_dir</listen><auth>EXTERNAL</auth>
<standard_session_servicedirs/>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/><allow user="*"/></policy></busconfig>
CONF
dbus-daemon --nofork --print-address=3 --config-file="$bus_dir/bus.conf" 3>"$bus_dir/address" 2>"$work/bus.log" &
kde_bus_pid=$!
wait_until 20 '[ -s "$bus_dir/address" ]' || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$bus_dir/address")
bus_call() { gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m "org.freedesktop.DBus.$1" "${@:2}"; }
end_bus() {
    local name pid
    for name in $(bus_call ListNames 2>/dev/null | grep -o "'[^']*'" | tr -d "'"); do
        # The answer is "(uint32 PID,)": the digits after the type's name.
        pid=$(bus_call GetConnectionUnixProcessID "$name" 2>/dev/null | sed -n 's/.*uint32 \([0-9][0-9]*\).*/\1/p') || continue
        [ -n "$pid" ] && [ "$pid" != "$$" ] && kill "$pid" 2>/dev/null || true
    done
    kill "$kde_bus_pid" 2>/dev/null || true
    wait "$kde_bus_pid" 2>/dev/null || true
    # The document portal's mount goes with its process.
    wait_until 20 '! mountpoint -q "$work/portal-runtime/doc"' || true
}
trap 'cleanup_kde' EXIT
cleanup_kde() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
    end_bus
    cleanup
    rm -rf "$wl_runtime"
}

# kwin_wayland carries a file capability that a container may refuse to exec: a copy has none.
prepare_wayland_user
cp /usr/bin/kwin_wayland "$wl_runtime/kwin_wayland"
chmod 755 "$wl_runtime/kwin_wayland"
# kwin starts this once its Xwayland runs, with DISPLAY naming it.
cat >"$wl_runtime/tell-display" <<'SCRIPT'
#!/bin/sh
printf %s "$DISPLAY" >"$XDG_RUNTIME_DIR/x-display.tmp" && mv "$XDG_RUNTIME_DIR/x-display.tmp" "$XDG_RUNTIME_DIR/x-display"
SCRIPT
chmod 755 "$wl_runtime/tell-display"
"${as_wayland_user[@]}" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" XDG_CURRENT_DESKTOP=KDE \
    "$wl_runtime/kwin_wayland" --virtual --xwayland --socket wayland-korbalo "$wl_runtime/tell-display" \
    >"$work/kwin.log" 2>&1 &
kwin_pid=$!
pids+=($kwin_pid)
wait_until 60 '[ -s "$wl_runtime/x-display" ] || ! kill -0 "$kwin_pid"'
kill -0 "$kwin_pid" 2>/dev/null || skip "kwin_wayland cannot run here: $(tail -n 3 "$work/kwin.log")"
[ -s "$wl_runtime/x-display" ] || fail "kwin_wayland started no Xwayland"
export WAYLAND_DISPLAY="$wl_runtime/wayland-korbalo" DISPLAY=$(cat "$wl_runtime/x-display")
open_xwayland
bus_call UpdateActivationEnvironment "{'XDG_CURRENT_DESKTOP': 'KDE', 'WAYLAND_DISPLAY': '$WAYLAND_DISPLAY', 'QT_QPA_PLATFORM': 'wayland', 'XDG_RUNTIME_DIR': '$work/portal-runtime', 'QT_LOGGING_RULES': 'xdp-kde-GlobalShortcuts.debug=true'}" >/dev/null
wait_until 60 'gdbus call --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop -m org.freedesktop.DBus.Properties.Get org.freedesktop.portal.GlobalShortcuts version' ||
    fail "the portal offers no global shortcuts: $(tail -n 5 "$work/bus.log")"

shortcuts() { gdbus call --session -d org.kde.kglobalaccel -o /component/korbalo -m org.kde.kglobalaccel.Component.allShortcutInfos; }
ctrl_alt_l=201326668 # Qt::CTRL | Qt::ALT | Qt::Key_L
ctrl_alt_k=201326667
sessions() {
    gdbus introspect --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop/session -r |
        grep -c '^ *node /org/freedesktop/portal/desktop/session/[^/]*/' || true
}
net_active() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*$'; }

prepare_profile KeyActivate=L
start_korbalo
wait_until 30 'shortcuts | grep -q "aktivieren-ctrl-alt-l.*\[$ctrl_alt_l\]"' || fail "the shortcut was not registered: $(shortcuts 2>&1)"
[ "$(sessions)" -eq 1 ] || fail "the program has $(sessions) portal sessions"

# A Wayland window in front: no X window has the focus.
weston-flower >"$work/wayland-window.log" 2>&1 &
pids+=($!)
wait_until 30 '[ "$(net_active)" = 0x0 ]' || fail "the Wayland window did not get the focus (active: $(net_active))"
gdbus call --session -d org.kde.kglobalaccel -o /component/korbalo -m org.kde.kglobalaccel.Component.invokeShortcut aktivieren-ctrl-alt-l >/dev/null
wait_until 30 '[ "$(printf "%d" "$(net_active)")" = "$window" ]' ||
    fail "the shortcut did not bring the window forward (active: $(net_active), main: $window)"

# The user gives it another key in the desktop's settings; after a restart it is still that key.
gdbus call --session -d org.kde.kglobalaccel -o /kglobalaccel -m org.kde.KGlobalAccel.setForeignShortcut \
    "['korbalo', 'aktivieren-ctrl-alt-l', 'korbalo', 'Korbalo in den Vordergrund holen']" "[$ctrl_alt_k]" >/dev/null
wait_until 20 'shortcuts | grep -q "aktivieren-ctrl-alt-l.*\[$ctrl_alt_k\]"' || fail "the key was not changed: $(shortcuts)"
kill -TERM "$korbalo_pid"
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
wait "$korbalo_pid" 2>/dev/null || true
wait_until 30 '[ "$(sessions)" -eq 0 ]' || fail "the portal session outlived the program"
start_korbalo
wait_until 30 '[ "$(sessions)" -eq 1 ]' || fail "the restarted program opened no portal session"
shortcuts | grep -q "aktivieren-ctrl-alt-l.*'Default Context', \[$ctrl_alt_k\]" ||
    fail "the changed key did not survive the restart: $(shortcuts)"
# Plasma 5 opens its settings on every BindShortcuts: the program never asks for it there.
! grep -q 'BindShortcuts called' "$work/bus.log" || fail "the program called BindShortcuts on Plasma 5"
grep -q 'CreateSession called' "$work/bus.log" || fail "the portal's log says nothing of the session"
echo PASS
