#!/usr/bin/env bash
# Installs the Debian packages that building and running the installer need (run.sh); with
# --testler, also what its tests and benchmarks need, and the page tests' npm packages (test.sh).
# Safe to run again: only what is missing is installed, and only then are the package lists
# updated, so a machine that has everything needs neither root nor a network.
set -euo pipefail
cd "$(dirname "$0")"

testler=0
for a in "$@"; do
  case "$a" in
    --testler) testler=1 ;;
    *) echo "setup.sh: unknown argument \"$a\" (the only one is --testler)" >&2; exit 2 ;;
  esac
done

PAKETLER=(
  # building
  build-essential cmake pkg-config git ca-certificates
  libcurl4-openssl-dev nlohmann-json3-dev libzip-dev libssl-dev libbrotli-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev
  # running: our versions of the macOS programs (Python scripts), and on a machine without a
  # display the private X server, session bus and screenshots of run.sh
  python3 xvfb xdotool imagemagick dbus
)
if [ "$testler" = 1 ]; then
  PAKETLER+=(
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    xauth x11-utils dbus-x11 at-spi2-core libglib2.0-bin
    openssl zip unzip curl procps time
    # the page's browser tests
    chromium fonts-dejavu-core
  )
  # A machine that already has Node.js (with its own npm) keeps it; Debian's npm would
  # conflict with it.
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    PAKETLER+=(nodejs npm)
  fi
fi

eksik=()
for p in "${PAKETLER[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    eksik+=("$p")
  fi
done
if [ "${#eksik[@]}" -gt 0 ]; then
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup.sh: these packages are missing and installing them needs root: ${eksik[*]}" >&2
      exit 1
    fi
    SUDO=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${eksik[@]}"
fi

# The page tests drive Debian's chromium through playwright-core; never a downloaded browser.
# Installed again whenever the installed version is not the one package.json names.
if [ "$testler" = 1 ]; then
  istenen=$(sed -n 's/.*"playwright-core": *"\([^"]*\)".*/\1/p' tests/sayfa/package.json)
  kurulu=""
  if [ -f tests/sayfa/node_modules/playwright-core/package.json ]; then
    kurulu=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' tests/sayfa/node_modules/playwright-core/package.json | head -n1)
  fi
  if [ "$kurulu" != "$istenen" ]; then
    (cd tests/sayfa && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  fi
fi
