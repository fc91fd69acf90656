#!/bin/sh
# The korbalo command of an installed Korbalo: finds the X display the user has, then starts the
# program from its application directory (../lib/korbalo beside this script's real location).
#
# Korbalo is an X11 program (global hotkey, active window, clipboard ownership). In a Wayland
# session it runs through XWayland: the Qt platform is set to xcb, and when the session exports no
# DISPLAY the XWayland socket in /tmp/.X11-unix is used, the user's own socket first.
self=$(readlink -f "$0")
program="${self%/*}/../lib/korbalo/korbalo"

case "${QT_QPA_PLATFORM:-}" in
offscreen* | minimal* | vnc*) ;; # runs without a display
*)
    if [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${XDG_SESSION_TYPE:-}" = wayland ]; then
        QT_QPA_PLATFORM=xcb
        export QT_QPA_PLATFORM
        if [ -z "${DISPLAY:-}" ]; then
            mine=""
            any=""
            for socket in /tmp/.X11-unix/X*; do
                [ -S "$socket" ] || continue
                number=${socket##*/X}
                case "$number" in '' | *[!0-9]*) continue ;; esac
                [ -n "$any" ] || any=":$number"
                if [ -z "$mine" ] && [ -O "$socket" ]; then mine=":$number"; fi
            done
            if [ -n "$mine" ]; then DISPLAY=$mine; else DISPLAY=$any; fi
            if [ -n "$DISPLAY" ]; then export DISPLAY; else unset DISPLAY; fi
        fi
    fi
    ;;
esac

exec "$program" "$@"
