#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it, starts the installed program
# offscreen as an ordinary user, checks the menu entry and icons, removes the package and checks
# that the user's settings and database outlive it and open again after reinstalling.
# Exit 77 (skipped) where packages cannot be installed here.
set -euo pipefail
build="$1"
probe="$2"
user=tavrikpkg

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v dpkg >/dev/null || skip "no dpkg on this machine"
for tool in lintian desktop-file-validate runuser useradd; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/setup.sh installs it)"
done
if dpkg-query -W -f='${Status}' tavrik 2>/dev/null | grep -q 'install ok installed'; then
  skip "a tavrik package is installed on this machine already; the test leaves it alone"
fi

work="$(mktemp -d)"
created_user=0
cleanup() {
  dpkg -r tavrik >/dev/null 2>&1 || true
  if [ "$created_user" -eq 1 ]; then userdel -r "$user" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
cmake --build "$build" --target package >"$work/package.log" 2>&1 || { tail -20 "$work/package.log"; fail "the package was not built"; }
deb="$(ls "$build"/tavrik_*_*.deb | head -n 1)"
[ -f "$deb" ] || fail "no tavrik_<version>_<arch>.deb in $build"
echo "package: $(basename "$deb")"

echo "== lintian"
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

echo "== installing"
dpkg -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i failed"; }
[ -x /usr/bin/tavrik ] || fail "/usr/bin/tavrik is not there"
[ -f "/usr/lib/tavrik/Tavrik超声工作站使用帮助.chm" ] || fail "the help file is not beside the program"
desktop=/usr/share/applications/tavrik.desktop
desktop-file-validate "$desktop" || fail "the menu entry does not validate"
grep -qx 'Name=Tavrik超声工作站' "$desktop" || fail "the menu entry is not named Tavrik超声工作站"
exec_target="$(sed -n 's/^Exec=//p' "$desktop")"
[ -x "$exec_target" ] || fail "the menu entry starts $exec_target, which is not there"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
for size in 16x16 32x32 48x48 256x256; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon $icon in the hicolor theme"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
dpkg -L tavrik | grep -qx "$desktop" || fail "the menu entry is not registered as the package's file"
if dpkg -L tavrik | grep -v -E '^/\.?$|^/usr(/|$)'; then fail "the package has files outside /usr"; fi

if ! id "$user" >/dev/null 2>&1; then
  useradd -m -s /bin/sh "$user"
  created_user=1
fi
home="$(getent passwd "$user" | cut -d: -f6)"
data="$home/.local/share/tavrik/工作站附属文件"

# The installed program, started from the menu entry's command by an ordinary user.
start_installed() {
  local tmp="$home/tmp"
  runuser -u "$user" -- mkdir -p -m 700 "$tmp"
  runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 TMPDIR="$tmp" \
    XDG_RUNTIME_DIR="$tmp" QT_QPA_PLATFORM=offscreen TAVRIK_STARTUP_PROBE=exit \
    timeout 60 "$exec_target" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed program did not end normally"; }
  grep -q 'tavrik: main window shown' "$work/run.log" || { cat "$work/run.log"; fail "the installed program showed no window"; }
}

echo "== starting the installed program"
start_installed
[ -f "$data/个人模板.txt" ] || fail "no personal files in the per-user folder $data"
if find /usr/lib/tavrik -newer "$deb" -not -type d | grep -q .; then fail "the program wrote into its own folder"; fi

echo "== a database and settings of the user's"
library="$home/超声病例/检查记录.edb"
runuser -u "$user" -- mkdir -p "$(dirname "$library")"
"$probe" make "$library" 3 || fail "the test database was not made"
chown -R "$user:" "$(dirname "$library")"
printf '[packagetest]\r\nmarker=kept\r\n' >>"$data/set.dll"
chown "$user:" "$data/set.dll"
sums="$(cd "$home" && find . -path ./tmp -prune -o -type f -print0 | sort -z | xargs -0 md5sum)"

echo "== removing the package"
dpkg -r tavrik >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r failed"; }
[ ! -e /usr/bin/tavrik ] || fail "/usr/bin/tavrik is still there after removal"
[ "$(cd "$home" && find . -path ./tmp -prune -o -type f -print0 | sort -z | xargs -0 md5sum)" = "$sums" ] ||
  fail "removing the package changed the user's files"

echo "== installing again"
dpkg -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i failed the second time"; }
start_installed
grep -q '^marker=kept' "$data/set.dll" || fail "the settings made before removal are gone"
"$probe" check "$library" 3 || fail "the database made before removal does not open"
echo "PASSED: package built, lintian clean, installed, started, removed and installed again with the user's data kept"
