#!/usr/bin/env bash
# Installs every Debian package the workstation needs to build, run, test and benchmark.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-multimedia-dev qt6-image-formats-plugins
  libsqlite3-dev sqlite3
  libjpeg62-turbo-dev libturbojpeg0-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libbenchmark-dev
  fonts-noto-cjk
  clang-format ccache
  qt6-translations-l10n # Qt's own Chinese texts for the standard dialogs and message boxes
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
