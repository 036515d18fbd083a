#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet, with apt-get as
# root or through sudo. Says what it does, and what to do when it cannot.
set -euo pipefail

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "This script installs them with apt-get, which needs root; there is no sudo here." >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run the command again." >&2
  exit 1
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The network and apt's lock are outside this machine's run; a hang there must be said.
bounded=$(dirname "$0")/bounded.sh
"$bounded" 900 "apt-get update" "${as_root[@]}" apt-get update -q
"$bounded" 1800 "apt-get install ${missing[*]}" \
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
