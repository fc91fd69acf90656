#!/usr/bin/env bash
# scripts/package on the built tree: a Debian package whose files lie below /usr and belong to
# root, without the build's tests or its portable marker, whose Depends name the package of every
# library the programs are linked against (found by dpkg-shlibdeps) and of the Qt plugins they
# load, that lintian passes (scripts/package runs it where it is installed); unpacked
# into a scratch root, its korbalo command starts the program until the main window shows.
source "$KORBALO_SOURCE_DIR/tests/desktop/desktop_lib.sh"
: "${KORBALO_BUILD_DIR:?}"

"$KORBALO_SOURCE_DIR/scripts/package" --build-dir "$KORBALO_BUILD_DIR" --output "$work/out" >"$work/package.log" 2>&1 ||
    fail "scripts/package failed: $(cat "$work/package.log")"
command -v lintian >/dev/null || echo "lintian is not installed: the package was not checked by it" >&2
debs=("$work"/out/korbalo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in the output: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "korbalo_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb" ] ||
    fail "the package's name does not follow its version: $(basename "$deb")"

# --- What it holds -------------------------------------------------------------------------------
dpkg-deb -c "$deb" >"$work/contents.txt"
awk '{ print $6 }' "$work/contents.txt" | sed 's|/$||' >"$work/paths.txt"
outside=$(grep -v -e '^\.$' -e '^\./usr$' -e '^\./usr/' "$work/paths.txt" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
others=$(awk '$2 != "root/root"' "$work/contents.txt")
[ -z "$others" ] || fail "files that are not root's: $others"
for path in usr/bin/korbalo usr/lib/korbalo/korbalo usr/lib/korbalo/korbalo-serve usr/lib/korbalo/Templates/Office.zvp \
    usr/share/applications/korbalo.desktop usr/share/icons/hicolor/scalable/apps/korbalo.svg \
    usr/share/icons/hicolor/48x48/apps/korbalo.png usr/share/doc/korbalo/copyright usr/share/doc/korbalo/changelog.gz; do
    grep -qxF "./$path" "$work/paths.txt" || fail "the package lacks /$path"
done
grep -q '^\./usr/lib/korbalo/help/.*\.html$' "$work/paths.txt" || fail "the package has no help topics"
stray=$(grep -e '/korbalo-portable\.txt$' -e '/test_[^/]*$' -e '/bench[^/]*$' -e '/CMakeFiles' "$work/paths.txt" || true)
[ -z "$stray" ] || fail "the package holds what belongs to the build tree: $stray"

# --- Its dependencies: the package of each library a program is linked against ------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package has no Depends"
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | sort -u)
owner_of() { # the package that installed the library file (merged /usr: under either name)
    local file=$1 candidate
    for candidate in "$file" "$(realpath "$file")" "${file#/usr}" "/usr${file}"; do
        dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
    done
    return 1
}
for program in "$root/usr/lib/korbalo/korbalo" "$root/usr/lib/korbalo/korbalo-serve"; do
    while read -r library; do
        file=$(ldd "$program" | awk -v lib="$library" '$1 == lib && $3 ~ /^\// { print $3 }')
        [ -n "$file" ] || fail "$library of $(basename "$program") is not found on this machine"
        package=$(owner_of "$file") || fail "no package holds $file"
        grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package (for $library): $depends"
    done < <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
done
# Qt's plugins are loaded, not linked: the desktop's platform and the SVG pictures of the icons.
for plugin in platforms/libqxcb.so imageformats/libqsvg.so iconengines/libqsvgicon.so; do
    package=$(dpkg -S "qt6/plugins/$plugin" 2>/dev/null | head -n1 | cut -d: -f1)
    [ -n "$package" ] || fail "no package on this machine holds Qt's plugin $plugin"
    grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package (for Qt's plugin $plugin): $depends"
done
grep -qxF qt6-translations-l10n <<<"$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/[[:space:]]//g')" ||
    fail "the German Qt translations are not recommended"

# --- The unpacked program starts -----------------------------------------------------------------
start_display
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
env -u KORBALO_APP_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR \
    HOME="$home" XDG_RUNTIME_DIR="$home/runtime" "$root/usr/bin/korbalo" >"$work/korbalo.log" 2>&1 &
korbalo_pid=$!
pids+=($korbalo_pid)
wait_until 60 '[ -n "$(main_window)" ] || ! kill -0 "$korbalo_pid"'
[ -n "$(main_window)" ] || fail "the packaged program showed no window"
[ "$(readlink -f "/proc/$korbalo_pid/exe")" = "$root/usr/lib/korbalo/korbalo" ] ||
    fail "another program runs: $(readlink -f "/proc/$korbalo_pid/exe")"
kill "$korbalo_pid"
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the packaged program did not end"
echo ok
