#!/usr/bin/env bash
# "--tray", the start option of the autostart entry: with a tray host the program starts with its
# main window hidden and its tray icon shown, and a left click on the icon brings the window;
# without a tray host, or with the icon switched off, the window shows as usual.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile ShowInTray=1 AutoDetectAtStart=1

end_korbalo() {
    kill "$korbalo_pid"
    wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
}

# ---- no notification area: the window as usual ----
start_korbalo --tray
end_korbalo

# ---- a tray host: the icon alone ----
start_tray_host
"$KORBALO_BIN" --tray >"$work/korbalo.log" 2>&1 &
korbalo_pid=$!
pids+=($korbalo_pid)
wait_until 30 'tray_icon || ! kill -0 "$korbalo_pid"' && tray_icon >/dev/null || fail "no tray icon"
# Start-up is over once automatic capture, switched on at its end, has taken a copy. What is on
# the clipboard before that is not captured, so copies are made until one is.
for try in 1 2 3 4 5 6 7 8; do
    printf 'Kopie %s im Infobereich' "$try" | xclip -selection clipboard -i
    wait_until 5 '[ "$(clip_count)" -ge 1 ]' && break
done
[ "$(clip_count)" -ge 1 ] || fail "no copy after the start was captured"
[ -z "$(main_window)" ] || fail "the main window was shown"

# A left click on the icon brings it. The tray host may still be placing the icon when the test
# clicks, so a click that showed nothing is made again on the icon's place as it is then.
for try in 1 2 3 4 5; do
    icon=$(tray_icon) || continue
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    wait_until 5 '[ -n "$(main_window)" ]' && break
done
[ -n "$(main_window)" ] || fail "a click on the tray icon did not show the window"
end_korbalo

# ---- the icon switched off: nothing could bring a hidden window back ----
sed -i 's/^ShowInTray=.*/ShowInTray=0/' "$work/config/Zorvex/Zorvex.conf"
start_korbalo --tray
echo ok
