#!/usr/bin/env bash
# With "Immer im Vordergrund" the main window stays above the other windows, and the help window
# it opens comes up in front of it, not behind it.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile TopWindow=1
start_korbalo

# The stored option takes effect when the options dialog closes (here with OK).
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key alt+e o # "Extras" → "Optionen..."
wait_dialog '^Optionen$' || fail "the options dialog did not open or get the focus"
xdotool key Return
wait_until 20 '! xdotool search --onlyvisible --name "^Optionen\$"' || fail "the options dialog did not close"
# Qt makes a new X window for the changed state.
kept_above() { xprop -id "$(main_window)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
wait_until 20 kept_above || fail "the main window is not kept above the others"
window=$(main_window)

# The windows from bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | while read -r w; do printf '%d\n' "$w"; done; }
above() { # above LOWER UPPER: UPPER is stacked above LOWER
    local order
    order=$(stacking)
    grep -qx "$1" <<<"$order" && grep -qx "$2" <<<"$order" &&
        [ "$(grep -nx "$2" <<<"$order" | cut -d: -f1)" -gt "$(grep -nx "$1" <<<"$order" | cut -d: -f1)" ]
}
help_window() { visible_window_named '^Korbalo-Hilfe$'; }

bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key alt+h f # "Hilfe" → "Funktionstasten"
wait_until 20 '[ -n "$(help_window)" ]' || fail "the help window did not open"
help=$(help_window)
wait_until 20 'above "$window" "$help"' ||
    fail "the help window opened behind the main window $window (stacking: $(stacking | paste -sd' ');" \
        "help: $(xprop -id "$help" WM_TRANSIENT_FOR _NET_WM_STATE | paste -sd' '))"

# Brought forward again (as a task bar does), the main window stays below its help window.
wait_focus "$window" || fail "the main window did not come to the front again"
above "$window" "$help" || fail "the help window went behind the main window (stacking: $(stacking | paste -sd' '))"

echo PASS
