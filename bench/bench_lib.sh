# Shared by the desktop benchmarks (source it with the script's own arguments; $root set): the
# build directory of the first argument (default build-bench, built in Release when the program or
# the bench's file writer is missing), the tests' desktop library on that build, and:
#   now                 nanoseconds since the epoch
#   result FIGURE …     a row for bench/run: figure, ours, baseline, baseline name, unit, target
build=${1:-${KORBALO_BENCH_BUILD_DIR:-$root/build-bench}}
if [ ! -x "$build/bin/korbalo" ] || [ ! -x "$build/bench/korbalo_benchfiles" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j 4 --target korbalo korbalo_appdir korbalo_benchfiles >/dev/null
fi
export KORBALO_BIN="$build/bin/korbalo" KORBALO_APP_BUILD_DIR="$build/bin"
source "$root/tests/desktop/desktop_lib.sh"
now() { date +%s%N; }
result() { [ -z "${KORBALO_BENCH_RESULTS:-}" ] || printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$KORBALO_BENCH_RESULTS"; }

# bench_profiles SETTINGS LIST: the settings file of the test from SETTINGS (its sections before
# [Profiles]) and the profiles of LIST, lines "name<TAB>directory" as korbalo_benchfiles prints them.
bench_profiles() {
    local i=0 name dir
    {
        sed '/^\[Profiles\]/,$d' "$1"
        echo "[Profiles]"
        echo "Count=$(grep -c . <<<"$2")"
        while IFS=$'\t' read -r name dir; do
            i=$((i + 1))
            echo "Name$i=$name"
            echo "File$i=$dir"
        done <<<"$2"
    } >"$work/conf.new"
    mv "$work/conf.new" "$work/config/Zorvex/Zorvex.conf"
}
