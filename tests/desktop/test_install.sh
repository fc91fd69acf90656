#!/usr/bin/env bash
# cmake --install into a temporary prefix gives a program that runs from there: the application
# directory with templates and help topics, the korbalo command, the menu entry and the icons;
# the writable files go to ~/.local/share/Korbalo/ for a user and a system install alike (an
# earlier user install's format-set file moves there, its listed profiles stay), so that nothing
# the manifest lists is the program's own; without a display the program says so in German.
source "$(dirname "$0")/desktop_lib.sh"
: "${KORBALO_BUILD_DIR:?}" "${KORBALO_SOURCE_DIR:?}" "${KORBALO_APP_BUILD_DIR:?}"
chmod 755 "$work" # the system install is also run as another user

prefix="$work/prefix"
app="$prefix/lib/korbalo"
cmake --install "$KORBALO_BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

# --- What the prefix holds -------------------------------------------------------------------
[ -x "$prefix/bin/korbalo" ] || fail "no korbalo command in bin/"
[ -x "$app/korbalo" ] || fail "no program in lib/korbalo/"
# The program starts it from its own directory at exit, to keep its clip on the clipboard.
[ -x "$app/korbalo-serve" ] || fail "no korbalo-serve beside the program"
for template in Develop Office Medien Handbuch; do
    installed="$app/Templates/$template.zvp"
    [ -f "$installed" ] || fail "template $template.zvp not installed"
    cmp -s "$installed" "$KORBALO_APP_BUILD_DIR/Templates/$template.zvp" || fail "$template.zvp differs from the build's"
done
topics=$(cd "$KORBALO_SOURCE_DIR/resources/help" && ls -- *.html)
[ -n "$topics" ] || fail "no help topics in the sources"
for topic in $topics; do
    cmp -s "$app/help/$topic" "$KORBALO_SOURCE_DIR/resources/help/$topic" || fail "help topic $topic missing or different"
done
# A system install is read by every user, whatever mode the build gave the files.
unreadable=$(find "$app" "$prefix/share" \( -type f ! -perm -o+r \) -o \( -type d ! -perm -o+rx \))
[ -z "$unreadable" ] || fail "not readable by other users: $unreadable"

entry="$prefix/share/applications/korbalo.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.log")"
[ -s "$work/validate.log" ] && fail "desktop-file-validate complains: $(cat "$work/validate.log")"
for line in "Name=Korbalo" "GenericName=Zwischenablage-Verwaltung" "Exec=korbalo" "Icon=korbalo" "Categories=Utility;"; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
done
cmp -s "$prefix/share/icons/hicolor/scalable/apps/korbalo.svg" "$KORBALO_SOURCE_DIR/resources/icons/korbalo.svg" ||
    fail "the scalable icon is not the program's icon"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/korbalo.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    # PNG signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
    mapfile -t header < <(od -An -tu1 -v -w1 -N24 "$png" | tr -d ' ')
    [ "${#header[@]}" = 24 ] && [ "${header[1]} ${header[2]} ${header[3]}" = "80 78 71" ] ||
        fail "${size}x${size} icon is no PNG"
    width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
    height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "${size}x${size} icon is ${width}x${height}"
done

# --- The installed program finds its application directory --------------------------------
# Starts the installed command in debug mode off-screen as the given user (or the caller) and
# waits until start-up has shown the main window; $1 = the protocol file start-up should write.
run_installed() {
    local protocol=$1 home=$2 log=$3
    shift 3
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    env -u KORBALO_APP_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
        "$@" "$prefix/bin/korbalo" DEBUG >"$log" 2>&1 &
    local pid=$!
    pids+=($pid)
    wait_until 60 'grep -q "Main: End Show frmMain" "$protocol" || ! kill -0 "$pid"'
    grep -q "Main: End Show frmMain" "$protocol" 2>/dev/null ||
        fail "no start-up protocol in $protocol (the program has $(kill -0 "$pid" 2>/dev/null || echo ended)): $(cat "$log")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

mode_of() { stat -c %a "$1"; }

# An earlier version's user install kept its files beside the program, as a portable run does:
# the format-set file, protokol.txt and a profile in Daten/ listed in the settings.
user_home="$work/user"
old_profile="$app/Daten/Alt"
mkdir -p "$user_home/.config/Zorvex" "$old_profile"
python3 "$here/clipfiles.py" tree "$old_profile/Zorvex.zvp" "Alt" "$old_profile/"
printf '[Settings]\nDialog=1\nShowSplash=0\n[Profiles]\nCount=1\nName1=Alt\nFile1=%s/\n' "$old_profile" \
    >"$user_home/.config/Zorvex/Zorvex.conf"
run_installed "$app/protokol.txt" "$user_home" "$work/portable.log" KORBALO_APP_DIR="$app"
[ -s "$app/Zorvex.zvf" ] || fail "the portable run kept no format-set file beside the program"
rm -f "$app/protokol.txt"

# A user install (the application directory is the user's): the files in ~/.local/share/Korbalo/,
# the format-set file moved there once, the listed profile kept where it is.
data="$user_home/.local/share/Korbalo"
run_installed "$data/protokol.txt" "$user_home" "$work/user.log"
[ "$(mode_of "$data")" = 700 ] || fail "~/.local/share/Korbalo of a user install is not 0700 but $(mode_of "$data")"
[ "$(mode_of "$data/protokol.txt")" = 600 ] || fail "protokol.txt in ~/.local/share/Korbalo is not 0600"
[ ! -e "$app/protokol.txt" ] || fail "a user install wrote protokol.txt beside the program"
[ ! -e "$app/Zorvex.zvf" ] || fail "the format-set file beside the program was not moved"
[ -s "$data/Zorvex.zvf" ] || fail "no format-set file in ~/.local/share/Korbalo"
grep -qF "Main: $app/Zorvex.zvf nach $data/Zorvex.zvf verschoben" "$data/protokol.txt" ||
    fail "the protocol names no move of the format-set file"
grep -qxF "File1=$old_profile/" "$user_home/.config/Zorvex/Zorvex.conf" ||
    fail "the listed profile lost its directory: $(cat "$user_home/.config/Zorvex/Zorvex.conf")"
[ -s "$old_profile/Zorvex.zvp" ] || fail "the listed profile's tree file is gone"

# Uninstalling deletes what the manifest lists: nothing the program wrote is among it, and only
# the earlier version's profile lies in the prefix beside the installed files.
manifest="$KORBALO_BUILD_DIR/install_manifest.txt"
[ -s "$manifest" ] || fail "no install manifest"
[ ! -e "$app/korbalo-portable.txt" ] || fail "the install made the program portable"
unlisted=$(find "$prefix" -type f | sort | comm -23 - <(sort "$manifest") | grep -v "^$old_profile/" || true)
[ -z "$unlisted" ] || fail "files in the prefix the manifest does not list: $unlisted"
grep -e "/Zorvex.zvf\$" -e "/protokol.txt\$" -e "/Daten/" "$manifest" && fail "the manifest lists a file of the program's"
rm -rf "$app/Daten"

# A system install (the application directory is not writable for the user): the writable files
# in ~/.local/share/Korbalo/, the program and its resources untouched.
system_home="$work/system"
mkdir -p "$system_home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    # root may write anywhere: a normal user stands in.
    chown nobody "$system_home"
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    chmod -R go-w "$prefix"
else
    chmod -R a-w "$prefix"
fi
data="$system_home/.local/share/Korbalo"
run_installed "$data/protokol.txt" "$system_home" "$work/system.log" "${as_user[@]}"
[ "$(mode_of "$data")" = 700 ] || fail "~/.local/share/Korbalo is not 0700 but $(mode_of "$data")"
[ "$(mode_of "$data/protokol.txt")" = 600 ] || fail "protokol.txt in ~/.local/share/Korbalo is not 0600"
[ ! -e "$app/protokol.txt" ] || fail "a system install wrote into the application directory"

# --- No display: one German line, a failure status -------------------------------------------
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM HOME="$user_home" \
    "$prefix/bin/korbalo" >"$work/nodisplay.out" 2>"$work/nodisplay.err" || status=$?
[ "$status" -ne 0 ] || fail "without a display the program ended with status 0"
[ "$(cat "$work/nodisplay.err")" = "Korbalo: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt)." ] ||
    fail "without a display it said: $(cat "$work/nodisplay.err")"
[ ! -s "$work/nodisplay.out" ] || fail "without a display it printed on stdout: $(cat "$work/nodisplay.out")"

# --- The launcher picks the display ------------------------------------------------------------
# A stand-in program behind a copy of the launcher shows what it was started with.
stub="$work/stub"
mkdir -p "$stub/bin" "$stub/lib/korbalo" "$work/links"
cp "$prefix/bin/korbalo" "$stub/bin/korbalo"
printf '#!/bin/sh\necho "${QT_QPA_PLATFORM:-}|${DISPLAY:-}|$*"\n' >"$stub/lib/korbalo/korbalo"
chmod +x "$stub/bin/korbalo" "$stub/lib/korbalo/korbalo"
ln -s "$stub/bin/korbalo" "$work/links/korbalo"
launch() { env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "$@"; }

check_launch() {
    local expected=$1 got
    shift
    got=$(launch "$@" "$stub/bin/korbalo" DEBUG)
    [ "$got" = "$expected" ] || fail "launcher with $*: expected \"$expected\", got \"$got\""
}
check_launch "||DEBUG"                                   # nothing to go on: the program decides
check_launch "|:5|DEBUG" DISPLAY=:5                      # X11 session: left alone
check_launch "xcb|:5|DEBUG" DISPLAY=:5 WAYLAND_DISPLAY=wayland-0
check_launch "xcb|:5|DEBUG" DISPLAY=:5 XDG_SESSION_TYPE=wayland
check_launch "offscreen||DEBUG" QT_QPA_PLATFORM=offscreen WAYLAND_DISPLAY=wayland-0

# Wayland without DISPLAY: an XWayland socket in /tmp/.X11-unix is taken, the user's own first.
# Run in a mount namespace whose /tmp/.X11-unix holds only the sockets of the case, so that the X
# servers of the machine (other tests' among them) play no part.
start_display # also makes sure /tmp/.X11-unix exists
if [ "$(id -u)" -eq 0 ]; then namespace=(unshare -m); else namespace=(unshare -rm); fi
"${namespace[@]}" true 2>/dev/null || fail "no mount namespace for the launcher cases (${namespace[*]})"
# launch_among_sockets "OWNER:NAME ...": OWNER mine or other (a socket), file (no socket).
launch_among_sockets() {
    "${namespace[@]}" bash -c '
        set -e
        mount -t tmpfs -o mode=1777 none /tmp/.X11-unix
        for entry in $1; do
            name=/tmp/.X11-unix/${entry#*:}
            case ${entry%%:*} in
            file) : >"$name" ;;
            mine) /usr/bin/python3 -c "import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$name" ;;
            other)
                /usr/bin/python3 -c "import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$name"
                chown nobody "$name" ;;
            esac
        done
        exec env -u DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 "$2" DEBUG
    ' sh "$1" "$work/links/korbalo"
}
socket_cases=("mine:X7 other:X3|xcb|:7|DEBUG" # the user's own socket over another user's
    "mine:X4 mine:X6|xcb|:4|DEBUG"
    "file:X2 mine:X5 mine:Xneu|xcb|:5|DEBUG" # no socket, no number: passed over
    "|xcb||DEBUG")                           # no XWayland: the program says so
[ "$(id -u)" -eq 0 ] && socket_cases+=("other:X3 other:X8|xcb|:3|DEBUG") # only others': the first
for entry in "${socket_cases[@]}"; do
    sockets=${entry%%|*}
    expected=${entry#*|}
    got=$(launch_among_sockets "$sockets") || fail "launcher among \"$sockets\" failed: $got"
    [ "$got" = "$expected" ] || fail "launcher under Wayland among \"$sockets\": expected \"$expected\", got \"$got\""
done

# --- The installed program on a real display, through the launcher ---------------------------
# The test's own display and runtime directory, nothing of the caller's session.
desktop_home="$work/desktop"
mkdir -p "$desktop_home/runtime"
chmod 700 "$desktop_home/runtime"
chmod -R u+w "$prefix"
env -u KORBALO_APP_DIR -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u XDG_CONFIG_HOME \
    -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$desktop_home" XDG_RUNTIME_DIR="$desktop_home/runtime" \
    "$prefix/bin/korbalo" >"$work/desktop.log" 2>&1 &
desktop_pid=$!
pids+=($desktop_pid)
wait_until 60 '[ -n "$(main_window)" ] || ! kill -0 "$desktop_pid"'
[ -n "$(main_window)" ] || fail "the installed program showed no window: $(cat "$work/desktop.log")"
# The main window carries the application icon (the splash before it may have none).
has_icon() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --name '^Korbalo$' 2>/dev/null); do
        xprop -id "$candidate" _NET_WM_ICON 2>/dev/null | grep -q "Icon (16 x 16)" && return 0
    done
    return 1
}
wait_until 20 has_icon || fail "the main window has no icon: $(xprop -id "$(main_window)" _NET_WM_ICON 2>&1 | head -c 200)"
# Its single-instance place is in the runtime directory it was given.
wait_until 20 '[ -n "$(ls -A "$desktop_home/runtime")" ]' || fail "the program put nothing into its runtime directory"

echo "PASS"
