#!/bin/sh
# Runs every fuzz target for a while, in parallel, one process each.
#   tools/run-fuzz.sh BUILD_DIR SECONDS
# Corpora grow in BUILD_DIR/corpus/NAME from the generated seeds; a crash,
# leak, timeout, out-of-memory or failed check leaves its input in
# BUILD_DIR/artifacts and makes the run fail. Keep such an input under
# tests/fuzz/data/NAME/ once fixed.
set -u
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FUZZ="$BUILD/fuzz"
TARGETS="vx cursor ani settings metafile convert xcursor"

# The readers take files of a few kilobytes; an input that keeps one busy
# for seconds is a finding. The conversion takes whole cursor and icon
# files, PNG entries included, up to a mebibyte, and must finish each of
# them well within two seconds even under the sanitizers; so must the X
# cursor reading, whose files hold pictures of up to 1024 x 1024.
limits_of() {
    case "$1" in
    convert | xcursor) echo "-max_len=1048576 -timeout=2" ;;
    *) echo "-max_len=70000 -timeout=10" ;;
    esac
}

"$FUZZ/pomrel-fuzz-seeds" "$BUILD/seeds" "$ROOT/resources/MF_4PEOPLE.wmf" || exit 1
mkdir -p "$BUILD/artifacts" "$BUILD/logs"
# What this run finds is what is newer than this mark; earlier findings stay.
touch "$BUILD/logs/started"

pids=""
for name in $TARGETS; do
    mkdir -p "$BUILD/corpus/$name"
    # shellcheck disable=SC2046
    "$FUZZ/pomrel-fuzz-$name" "$BUILD/corpus/$name" "$BUILD/seeds/$name" "$ROOT/tests/fuzz/data/$name" \
        -dict="$ROOT/fuzz/pomrel.dict" -max_total_time="$SECONDS_EACH" $(limits_of "$name") \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$name-" >"$BUILD/logs/$name.log" 2>&1 &
    pids="$pids $!"
done

status=0
for pid in $pids; do
    wait "$pid" || status=1
done
for name in $TARGETS; do
    printf '%-9s %s\n' "$name" "$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$BUILD/logs/$name.log" | tail -n 1)"
done
# Every input left behind is a finding, whatever its kind; a slow unit is
# only noted by libFuzzer and is not one.
for artifact in $(find "$BUILD/artifacts" -type f -newer "$BUILD/logs/started"); do
    case "$(basename "$artifact")" in
    *-slow-unit-*) continue ;;
    esac
    kind=$(basename "$artifact" | sed -E 's/^[a-z]+-(crash|leak|timeout|oom|minimized-from)-.*/\1/')
    echo "finding ($kind): $artifact" >&2
    status=1
done
for name in $TARGETS; do
    if grep -qE 'ERROR: libFuzzer: (timeout|out-of-memory)' "$BUILD/logs/$name.log"; then
        echo "finding in $name: $(grep -E 'ERROR: libFuzzer' "$BUILD/logs/$name.log" | head -n 1)" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] || echo "a fuzz target found something: see $BUILD/artifacts and $BUILD/logs" >&2
exit "$status"
