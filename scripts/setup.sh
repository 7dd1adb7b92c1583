#!/usr/bin/env bash
# Installs the Debian packages Corvane needs to build, run and test; only what is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgif-dev
  kdegames-card-data-kf5 espeak-ng famfamfam-flag-png fonts-dejavu-core fonts-wqy-microhei fonts-comic-neue
  libboost1.81-dev libsoci-dev libsqlite3-dev libpq-dev libsodium-dev postgresql
  pulseaudio pulseaudio-utils
  appstream desktop-file-utils
  libfluidsynth-dev timgm6mb-soundfont gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  faketime
  xvfb imagemagick at-spi2-core python3-pyatspi dbus
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
