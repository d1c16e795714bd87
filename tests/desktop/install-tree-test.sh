#!/bin/sh
# make install into a scratch DESTDIR holds every file the desktop needs,
# the desktop entry is valid, and the document type is recognised by its
# content on a file with a wrong name.
#   install-tree-test.sh BUILD_DIR
set -eu
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/pomrel >/dev/null
root="$scratch/root/opt/pomrel"
for file in bin/pomrel bin/pomrel-tool \
    share/applications/pomrel.desktop \
    share/mime/packages/pomrel.xml \
    share/icons/hicolor/16x16/apps/pomrel.png share/icons/hicolor/32x32/apps/pomrel.png \
    share/icons/hicolor/48x48/apps/pomrel.png share/icons/hicolor/64x64/apps/pomrel.png \
    share/icons/hicolor/128x128/apps/pomrel.png share/icons/hicolor/256x256/apps/pomrel.png \
    share/icons/hicolor/scalable/apps/pomrel.svg; do
    [ -s "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/bin/pomrel" ] || fail "pomrel is not executable"
# Nothing outside the prefix.
[ "$(ls "$scratch/root")" = opt ] || fail "files outside the prefix: $(ls "$scratch/root")"

desktop-file-validate "$root/share/applications/pomrel.desktop" || fail "desktop entry"
grep -q '^MimeType=.*application/x-pomrel;' "$root/share/applications/pomrel.desktop" ||
    fail "the desktop entry does not offer the document type"

# Each PNG is the size its folder says.
for size in 16 32 48 64 128 256; do
    header=$(od -An -tx1 -j16 -N8 "$root/share/icons/hicolor/${size}x${size}/apps/pomrel.png" | tr -d ' \n')
    [ "$header" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "${size}x${size} icon is $header"
done

# The type database of a user who has only this package's type.
data="$scratch/data"
mkdir -p "$data/mime/packages"
cp "$root/share/mime/packages/pomrel.xml" "$data/mime/packages/"
update-mime-database "$data/mime" >/dev/null 2>&1
printf 'KASVIND\000\126\004' >"$scratch/cursor.dat"
printf 'no document' >"$scratch/named.vx"
printf 'KASVINE\000\126\004' >"$scratch/other.dat"
query() {
    XDG_DATA_HOME="$data" XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"
}
[ "$(query "$scratch/cursor.dat")" = application/x-pomrel ] ||
    fail "content not recognised: $(query "$scratch/cursor.dat")"
[ "$(query "$scratch/named.vx")" = application/x-pomrel ] || fail "name not recognised"
[ "$(query "$scratch/other.dat")" != application/x-pomrel ] || fail "near miss taken"
echo "install tree OK"
