#!/bin/sh
# Runs a test program on the X server that xvfb-run made, under a window
# manager, as the editor runs on a desktop: openbox is started here, waited
# for, and ended when the program ends.
#
#   xvfb-run -a sh with-window-manager.sh PROGRAM [ARGUMENTS...]
log="${TMPDIR:-/tmp}/openbox-$$.log"
openbox --sm-disable >"$log" 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "the window manager did not start:" >&2
        cat "$log" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
status=0
"$@" || status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -f "$log"
exit "$status"
