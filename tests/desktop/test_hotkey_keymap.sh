#!/usr/bin/env bash
# ALT+CTRL+letter brings the window forward also after the keyboard's keymap changed and the
# letter sits on another key (a new layout, a virtual keyboard's own keymap).
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile KeyActivate=L
start_korbalo

hotkey_brings_window() {
    local try
    # The program follows the new keymap when it has read the server's notice of it; nothing
    # tells the test when that happened, so a press that went to the other window is repeated.
    for try in 1 2 3 4 5; do
        start_other_application
        xdotool key ctrl+alt+l
        wait_until 3 'is_active "$window"' && return 0
    done
    return 1
}
hotkey_brings_window || fail "ALT+CTRL+L did not bring the window forward"

swap_l_and_semicolon

hotkey_brings_window || fail "ALT+CTRL+L did not bring the window forward after the keymap changed"
