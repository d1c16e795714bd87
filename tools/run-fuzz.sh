#!/bin/sh
# Runs every fuzz target for a while, in parallel, one process each.
#   tools/run-fuzz.sh BUILD_DIR SECONDS
# Corpora grow in BUILD_DIR/corpus/NAME from the generated seeds; a crash,
# leak, timeout or failed check leaves its input in BUILD_DIR/artifacts and
# makes the run fail. Keep such an input under tests/fuzz/data/NAME/ once fixed.
set -u
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FUZZ="$BUILD/fuzz"

"$FUZZ/pomrel-fuzz-seeds" "$BUILD/seeds" "$ROOT/resources/MF_4PEOPLE.wmf" || exit 1
mkdir -p "$BUILD/artifacts" "$BUILD/logs"

pids=""
for name in vx cursor ani settings metafile convert; do
    mkdir -p "$BUILD/corpus/$name"
    "$FUZZ/pomrel-fuzz-$name" "$BUILD/corpus/$name" "$BUILD/seeds/$name" "$ROOT/tests/fuzz/data/$name" \
        -dict="$ROOT/fuzz/pomrel.dict" -max_total_time="$SECONDS_EACH" -max_len=70000 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$name-" >"$BUILD/logs/$name.log" 2>&1 &
    pids="$pids $!"
done

status=0
for pid in $pids; do
    wait "$pid" || status=1
done
for name in vx cursor ani settings metafile convert; do
    printf '%-9s %s\n' "$name" "$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$BUILD/logs/$name.log" | tail -n 1)"
done
[ "$status" -eq 0 ] || echo "a fuzz target found something: see $BUILD/artifacts and $BUILD/logs" >&2
exit "$status"
