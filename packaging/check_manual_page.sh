#!/bin/sh
# Formats the manual page as man shows it at 80 columns; any warning from groff fails.
#   check_manual_page.sh PAGE
set -u
if ! command -v man >/dev/null 2>&1; then
  echo "man is missing: bash scripts/deps.sh installs man-db" >&2
  exit 1
fi
warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ] || [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
