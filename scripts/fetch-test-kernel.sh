#!/usr/bin/env bash
# Unpacks Debian's stock kernel and its modules into /opt/tavrik-test-kernel (or $1) for the
# capture card test, which boots it under qemu with the vivid driver. Nothing is installed into
# the system's own /boot.
set -euo pipefail
target=${1:-/opt/tavrik-test-kernel}
ls "$target"/boot/vmlinuz-* "$target"/lib/modules/*/modules.dep >/dev/null 2>&1 && exit 0
kernel_package() {
  apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}'
}
package=$(kernel_package)
if [ -z "$package" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q >/dev/null
  package=$(kernel_package)
fi
[ -n "$package" ] || { echo "no kernel package found" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -q "$package")
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO mkdir -p "$target"
$SUDO dpkg-deb -x "$work"/*.deb "$target"
# The package leaves the module dependencies to its installation script: made here instead.
for modules in "$target"/lib/modules/*; do
  $SUDO depmod -b "$target" "${modules##*/}"
done
