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

# The letter L moves to the key of the semicolon, and the semicolon to L's key.
# key_of KEYSYM: the first key code that has it as its plain symbol.
key_of() { xmodmap -pke | awk -v sym="$1" '$4 == sym && !found { print $2; found = 1 }'; }
l_key=$(key_of l)
semicolon_key=$(key_of semicolon)
[ -n "$l_key" ] && [ -n "$semicolon_key" ] || fail "no keys for l and semicolon: $(xmodmap -pke | head -n 60)"
xkbcomp -w0 -xkb "$DISPLAY" "$work/keymap.xkb"
sed -i -e "s/<AC09> = $l_key;/<AC09> = $semicolon_key;/" -e "s/<AC10> = $semicolon_key;/<AC10> = $l_key;/" "$work/keymap.xkb"
xkbcomp -w0 "$work/keymap.xkb" "$DISPLAY"
wait_until 10 '[ "$(key_of l)" = "$semicolon_key" ]' ||
    fail "the keymap did not change: $(xmodmap -pke | grep -E " (l|semicolon) ")"

hotkey_brings_window || fail "ALT+CTRL+L did not bring the window forward after the keymap changed"
