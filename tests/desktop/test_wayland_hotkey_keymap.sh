#!/usr/bin/env bash
# Through Xwayland (sway): ALT+CTRL+L brings the window forward while an X window has the focus,
# also after the keymap changed and the letter sits on another key.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

start_sway
prepare_profile KeyActivate=L
start_korbalo
xmessage -name andere -title "Andere Anwendung" "Andere Anwendung" >"$work/xmessage.log" 2>&1 &
pids+=($!)
wait_until 20 'xdotool search --onlyvisible --name "^Andere Anwendung\$"' || fail "no other application"

focused_title() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        return node.get("name") or ""
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = walk(child)
        if found is not None:
            return found
    return None
print(walk(json.load(sys.stdin)) or "")'
}

hotkey_brings_window() {
    local try
    # The program follows a new keymap once it has read the server's notice of it; nothing tells
    # the test when, so a press that went to the other window is repeated.
    for try in 1 2 3 4 5; do
        focus_x_window '^Andere Anwendung$'
        xdotool key ctrl+alt+l
        wait_until 3 '[ "$(focused_title)" = Korbalo ]' && return 0
    done
    return 1
}
hotkey_brings_window || fail "ALT+CTRL+L did not bring the window forward"

swap_l_and_semicolon

hotkey_brings_window || fail "ALT+CTRL+L did not bring the window forward after the keymap changed"
