#!/bin/sh
# Validates the menu entry and the AppStream metadata offline, alone and laid out as installed;
# fails on any error or warning.
#   check_metadata.sh DESKTOP_FILE METAINFO...
set -u
desktop=$1
shift
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing: bash scripts/deps.sh installs it" >&2
    exit 1
  fi
done
failed=0
# desktop-file-validate exits 0 on warnings, so anything it prints counts.
report=$(desktop-file-validate "$desktop" 2>&1)
if [ $? -ne 0 ] || [ -n "$report" ]; then
  printf '%s\n' "$report"
  failed=1
fi
# The icons are installed under the application id, which is the menu entry's name.
id=$(basename "$desktop" .desktop)
if ! grep -qx "Icon=$id" "$desktop"; then
  echo "$desktop: the icon is installed as $id, not as the entry's $(grep '^Icon=' "$desktop")"
  failed=1
fi
for metainfo in "$@"; do
  # Notes of information level pass; errors and warnings fail.
  if ! appstreamcli validate --no-net --explain "$metainfo"; then failed=1; fi
done
# As installed, the metadata's launchable has to find the menu entry.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/usr/share/metainfo" "$tree/usr/share/applications"
cp "$1" "$tree/usr/share/metainfo/"
cp "$desktop" "$tree/usr/share/applications/"
if ! appstreamcli validate-tree --no-net --explain "$tree"; then failed=1; fi
exit $failed
