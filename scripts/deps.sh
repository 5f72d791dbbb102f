#!/usr/bin/env bash
# Installs the Debian packages a step needs, only those missing. Usage: deps.sh build|test
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config zlib1g-dev qt6-base-dev libpulse-dev
          qt6-translations-l10n libxkbcommon-dev libxcb1-dev fonts-dejavu-core)
if [ "${1:-build}" = test ]; then
    packages+=(xvfb xauth xdotool x11-utils xclip openbox trayer wmctrl xcompmgr imagemagick
               clang libclang-rt-14-dev pulseaudio pulseaudio-utils valgrind
               at-spi2-core python3-pyatspi dbus-x11 xfwm4 xfce4-panel)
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
