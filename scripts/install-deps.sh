#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing need.
# Only what is missing is installed; nothing happens when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format-14
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libsqlite3-dev libsodium-dev libopenal-dev libsndfile1-dev libpq-dev libfontconfig-dev
  postgresql-15
  libicu-dev # equilo-club's table of look-alike characters
  openssl # the club's tests make their TLS certificates with it
  xvfb xdotool # the program killed at each box at the end of a match, driven on an X server of its own
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-paratype
  libsdl2-dev qt6-tools-dev qt6-l10n-tools
  desktop-file-utils appstream man-db shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
