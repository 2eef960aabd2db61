#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the installer needs.
# Safe to run again: apt-get skips what is already there. Needs root (or sudo).
set -euo pipefail

PAKETLER=(
  # build
  build-essential cmake pkg-config git ca-certificates
  libcurl4-openssl-dev nlohmann-json3-dev libzip-dev libssl-dev libbrotli-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick dbus dbus-x11 at-spi2-core libglib2.0-bin
  openssl python3 zip unzip curl procps time
  # the page's browser tests
  chromium fonts-dejavu-core
)
# A machine that already has Node.js (with its own npm) keeps it; Debian's npm would conflict with it.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  PAKETLER+=(nodejs npm)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
eksik=()
for p in "${PAKETLER[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    eksik+=("$p")
  fi
done

$SUDO apt-get update -qq
if [ "${#eksik[@]}" -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${eksik[@]}"
fi

# The page tests drive Debian's chromium through playwright-core; never a downloaded browser.
if [ -f tests/sayfa/package.json ] && [ ! -d tests/sayfa/node_modules/playwright-core ]; then
  (cd tests/sayfa && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
