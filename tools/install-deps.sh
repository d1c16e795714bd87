#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e

PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
qt6-base-dev qt6-base-dev-tools libgl-dev fonts-ipafont-gothic xvfb xauth \
qt6-translations-l10n dbus desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin dpkg-dev \
libxcursor-dev openbox x11-utils zlib1g-dev libqt6svg6 python3-gi gir1.2-gdkpixbuf-2.0 \
adwaita-icon-theme dmz-cursor-theme"
# make test: the format check.
PACKAGES="$PACKAGES clang-format"
# make fuzz: clang with libFuzzer and the sanitizer runtimes.
if [ "${1:-}" = fuzz ]; then
    PACKAGES="$PACKAGES clang libclang-rt-14-dev"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
