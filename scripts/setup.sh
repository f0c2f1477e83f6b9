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
  # the grab key F4 for the whole desktop on X11
  libxcb1-dev libxcb-keysyms1-dev
  libbenchmark-dev
  fonts-noto-cjk
  clang-format ccache
  fp-utils libchm-dev libchm-bin librsvg2-bin  # help file: chmcmd, chmlib and its extract tool, SVG pictures
  # Printing: CUPS with a PDF-writing queue for the print tests, poppler to read the PDFs back.
  # Reports print on the default printer: make a real one the default with
  # "lpadmin -d <printer>" (see README, "Printing").
  cups printer-driver-cups-pdf poppler-utils
  # the print job is handed to CUPS through its library
  libcups2-dev
  # spreadsheet export: libgsf (OLE2 container of .xls), libxlsxwriter (.xlsx); gnumeric's ssconvert reads them back in tests
  libgsf-1-dev libxlsxwriter-dev gnumeric
  qt6-translations-l10n # Qt's own Chinese texts for the standard dialogs and message boxes
  qt6-l10n-tools # lrelease: our Chinese texts for the Qt strings Qt's own catalogue lacks ("Folder")
  # report image export: lame encodes the export chime (scripts/make-export-sound.py, run by hand)
  lame
  # the capture card test boots a stock kernel with the virtual card driver under qemu
  qemu-system-x86 busybox-static kmod cpio
  # hospital connection: DCMTK to speak DICOM; the tests run a real archive (Orthanc) and DCMTK's
  # worklist server (wlmscpfs, dump2dcm, dcmdump); QtPdf shows reports retrieved from the archive
  libdcmtk-dev dcmtk orthanc qt6-pdf-dev
  # report texts: a Song face whose Latin letters and digits are half as wide as a Chinese character
  fonts-arphic-uming
  # the Debian package is checked with lintian, its menu entry with desktop-file-validate
  lintian desktop-file-utils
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

# The kernel for the capture card test (unpacked, not installed); without it that test skips.
"$(dirname "${BASH_SOURCE[0]}")/fetch-test-kernel.sh" ||
  echo "No test kernel could be fetched: the capture card test will skip." >&2
