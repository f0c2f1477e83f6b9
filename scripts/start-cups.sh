#!/usr/bin/env bash
# Makes the print tests' printer ready: starts the CUPS scheduler when it is not running and
# creates the PDF-writing queue "TavrikPDF" (cups-pdf), which writes each job as a PDF file into
# /var/spool/cups-pdf/tavrik/<user>. The queue becomes the default destination when no other
# default is set, so a workstation with a real printer keeps it; the print tests point their own
# processes at the queue. Installs nothing (scripts/setup.sh does). Runs as root or through sudo.
# Exit status 0 when the queue takes jobs, 1 otherwise (the print tests then skip).
set -uo pipefail

queue="${TAVRIK_PDF_QUEUE:-TavrikPDF}"
outputBase="/var/spool/cups-pdf/tavrik"

say() { echo "start-cups: $*" >&2; }
# lpstat -r exits 0 either way; only its words tell.
scheduler_runs() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    say "not root and no password-less sudo: cannot start CUPS or add the queue"
    exit 1
  fi
fi

for tool in cupsd lpadmin lpstat cupsenable cupsaccept; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$tool" ]; then
    say "$tool is missing: install cups and printer-driver-cups-pdf (scripts/setup.sh)"
    exit 1
  fi
done
export PATH="$PATH:/usr/sbin"
if [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  say "the cups-pdf backend is missing: install printer-driver-cups-pdf (scripts/setup.sh)"
  exit 1
fi

# The scheduler: through systemd where it runs the system, else started directly (containers, CI).
if ! scheduler_runs; then
  if [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
    "${as_root[@]}" systemctl start cups || true
  fi
  if ! scheduler_runs; then
    "${as_root[@]}" mkdir -p /run/cups
    "${as_root[@]}" cupsd || true
  fi
  for _ in $(seq 1 50); do
    scheduler_runs && break
    sleep 0.2
  done
  if ! scheduler_runs; then
    say "the CUPS scheduler did not start"
    exit 1
  fi
fi

# cups-pdf reads the settings of a queue named cups-pdf:/<name> from cups-pdf-<name>.conf.
conf="/etc/cups/cups-pdf-${queue}.conf"
wanted="# Written by scripts/start-cups.sh: where the queue ${queue} puts its PDF files.
Out ${outputBase}/\${USER}
Label 1"
if [ "$(cat "$conf" 2>/dev/null)" != "$wanted" ]; then
  printf '%s\n' "$wanted" | "${as_root[@]}" tee "$conf" >/dev/null
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
  ppd="$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)"
  if [ -n "$ppd" ]; then
    "${as_root[@]}" lpadmin -p "$queue" -E -v "cups-pdf:/${queue}" -P "$ppd" 2>/dev/null
  else
    "${as_root[@]}" lpadmin -p "$queue" -E -v "cups-pdf:/${queue}" -m everywhere 2>/dev/null
  fi
fi
"${as_root[@]}" cupsenable "$queue" && "${as_root[@]}" cupsaccept "$queue"
if ! lpstat -v "$queue" >/dev/null 2>&1; then
  say "could not create the queue ${queue}"
  exit 1
fi

current="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
if [ -z "$current" ]; then
  "${as_root[@]}" lpadmin -d "$queue"
  say "queue ${queue} is ready and is the default printer"
elif [ "$current" = "$queue" ]; then
  say "queue ${queue} is ready and is the default printer"
else
  say "queue ${queue} is ready; the default printer stays ${current}"
fi
exit 0
