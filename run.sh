#!/usr/bin/env bash
# Builds the installer as it ships and starts it. Arguments are passed on ("--sessiz", "--pkg", ...).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESTLER=OFF -DKIYASLAR=OFF
cmake --build build -j"$(nproc)" --target lumikarta-sarnilova-kurulum
exec "build/LumiKarta Sarnilova.app/Contents/MacOS/lumikarta-sarnilova-kurulum" "$@"
