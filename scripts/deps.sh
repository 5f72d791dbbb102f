#!/usr/bin/env bash
# Installs the Debian packages a step needs, only those missing.
# Usage: deps.sh build|test|windows|package|desktops
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config zlib1g-dev qt6-base-dev libpulse-dev
          qt6-translations-l10n libxkbcommon-dev libxcb1-dev fonts-dejavu-core)
if [ "${1:-build}" = test ]; then
    packages+=(xvfb xauth xdotool x11-utils xclip openbox trayer wmctrl xcompmgr imagemagick
               clang libclang-rt-14-dev pulseaudio pulseaudio-utils valgrind
               at-spi2-core python3-pyatspi dbus-x11 xfwm4 xfce4-panel ccache faketime
               poppler-utils python3-icalendar python3-recurring-ical-events python3-dateutil
               khal)
fi
# The Windows build (MinGW-w64, its zlib) and, for the tests, Wine in the Hungarian locale.
if [ "${1:-build}" = test ] || [ "${1:-build}" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev zip xz-utils)
fi
# The packages (scripts/package.sh): the Debian package's tools, wixl for the Windows installer.
# The test run builds and checks both.
if [ "${1:-build}" = package ] || [ "${1:-build}" = test ]; then
    packages+=(dpkg-dev wixl)
fi
if [ "${1:-build}" = test ]; then
    packages+=(lintian desktop-file-utils appstream)
fi
# fonts-wine: Wine's own Tahoma and the other faces Windows' dialogs and menus are drawn in.
if [ "${1:-build}" = test ]; then
    packages+=(wine64 locales fonts-wine)
fi
# Full desktops for their end-to-end runs (scripts/test-desktops.sh): KDE Plasma on X11 with its
# tray, GNOME Shell on X11 with the AppIndicator extension.
if [ "${1:-build}" = desktops ]; then
    packages+=(kwin-x11 plasma-workspace plasma-desktop gnome-shell gnome-shell-extension-appindicator
               libglib2.0-bin dbus-x11 at-spi2-core python3-pyatspi xvfb xauth xdotool x11-utils
               imagemagick)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine takes its code page from the locale: hu_HU.UTF-8 gives Windows-1250, as on a Hungarian
# Windows.
if [ "${1:-build}" = test ] && ! locale -a 2>/dev/null | grep -qi '^hu_HU\.utf-\?8$'; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" sed -i 's/^# *\(hu_HU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^hu_HU.UTF-8 UTF-8' /etc/locale.gen || echo 'hu_HU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
