#!/usr/bin/env bash
# Installs what is missing, builds, and starts the workstation on the current display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "没有可用的显示器：请在图形桌面中运行（No display: run this from a graphical desktop session," >&2
  echo "or set DISPLAY / WAYLAND_DISPLAY to a running display)." >&2
  exit 1
fi
exec "${BUILD_DIR:-$root/build}/bin/tavrik"
