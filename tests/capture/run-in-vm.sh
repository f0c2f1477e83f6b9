#!/usr/bin/env bash
# Runs a test program inside a small virtual machine whose kernel has a virtual capture card
# (the vivid driver: a V4L2 video capture device with four inputs), because a card's inputs can
# only be listed and switched on a real V4L2 device. The machine boots a stock kernel under
# qemu with an initial RAM disk holding busybox, the driver's modules, the program and the
# libraries it loads; it prints the program's output and exit code on the serial console.
# Exits with the program's code, or 77 (skipped) when no machine can be started here.
set -u
program=${1:?test program}
kernel_root=${TAVRIK_TEST_KERNEL:-/opt/tavrik-test-kernel}

skip() {
  echo "skipped: $*"
  exit 77
}

kernel=$(ls "$kernel_root"/boot/vmlinuz-* 2>/dev/null | head -n 1)
[ -n "$kernel" ] || kernel=$(ls /boot/vmlinuz-* 2>/dev/null | head -n 1)
[ -n "$kernel" ] || skip "no kernel (scripts/fetch-test-kernel.sh puts one in $kernel_root)"
version=${kernel##*/vmlinuz-}
modules_base=$(dirname "$(dirname "$kernel")")
[ -d "$modules_base/lib/modules/$version" ] || skip "no modules for kernel $version"
command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed"
busybox=$(command -v busybox) || skip "busybox is not installed"
ldd "$busybox" >/dev/null 2>&1 && skip "busybox is not the static build (busybox-static)"
modules=$(modprobe -d "$modules_base" -S "$version" --show-depends vivid 2>/dev/null | awk '$1 == "insmod" {print $2}')
[ -n "$modules" ] || skip "kernel $version has no vivid module"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root"/{bin,dev,proc,sys,tmp,modules}
cp "$busybox" "$root/bin/busybox"
order=""
for module in $modules; do
  cp "$module" "$root/modules/"
  order="$order ${module##*/}"
done
# The program in /test (its own folder may lie under /tmp, which the machine mounts afresh) and
# every library it loads at its own path.
copy() {
  mkdir -p "$root$(dirname "$1")"
  cp -L "$1" "$root$1"
}
mkdir -p "$root/test"
cp -L "$program" "$root/test/program"
for library in $(ldd "$program" | awk '/=> \// {print $3} /^\t\// {print $1}'); do
  copy "$library"
done
cat > "$root/init" <<INIT
#!/bin/busybox sh
/bin/busybox mount -t devtmpfs dev /dev
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t sysfs sys /sys
/bin/busybox mount -t tmpfs tmp /tmp
for module in $order; do /bin/busybox insmod /modules/\$module || echo "insmod \$module failed"; done
echo TAVRIK-VM-STARTED
export HOME=/tmp LANG=C.UTF-8 TAVRIK_VIVID_DEVICE=/dev/video0
export GST_PLUGIN_SYSTEM_PATH_1_0=/nonexistent GST_REGISTRY_1_0=/tmp/gst-registry.bin
/test/program -o -,txt
echo TAVRIK-VM-EXIT=\$?
/bin/busybox poweroff -f
INIT
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc 2>/dev/null | gzip -1 > "$work/initrd.gz")

timeout 900 qemu-system-x86_64 -kernel "$kernel" -initrd "$work/initrd.gz" -m 2048 -smp 1 \
  -append "console=ttyS0 quiet panic=-1" -nographic -no-reboot </dev/null > "$work/console.log" 2>&1
tr -d '\r' < "$work/console.log" | sed -n '/TAVRIK-VM-STARTED/,$p'
code=$(tr -d '\r' < "$work/console.log" | sed -n 's/.*TAVRIK-VM-EXIT=\([0-9]*\).*/\1/p' | tail -n 1)
if [ -z "$code" ]; then
  grep -q TAVRIK-VM-STARTED "$work/console.log" && { echo "the program did not finish in the machine"; exit 1; }
  tail -n 20 "$work/console.log"
  skip "the machine did not start"
fi
exit "$code"
