#!/bin/sh
# make package builds a Debian package named pomrel that holds the programs
# and the desktop's files under /usr and depends on the libraries it links.
#   package-test.sh BUILD_DIR
set -eu
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null) ||
    fail "cpack"
deb=$(ls "$scratch"/out/pomrel_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = pomrel ] || fail "package name"
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/pomrel ./usr/bin/pomrel-tool ./usr/share/applications/pomrel.desktop \
    ./usr/share/mime/packages/pomrel.xml ./usr/share/icons/hicolor/48x48/apps/pomrel.png \
    ./usr/share/icons/hicolor/scalable/apps/pomrel.svg; do
    echo "$contents" | grep -qx "$file" || fail "$file is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6dbus6 fonts-ipafont-gothic; do
    echo "$depends" | grep -q "$lib" || fail "no dependency on $lib: $depends"
done
# One paragraph, as CPack writes a single description.
dpkg-deb -f "$deb" Description | grep -q ';' && fail "description split into list items"
echo "package OK"
