#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests, the end-to-end tests of the real
# executable and the page's browser tests. Does all the set-up on a fresh machine first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh

# The test build points the endpoints at the loopback server that the end-to-end tests start.
test_ayarlari=()
if [ -f tests/e2e/test-ayarlari.sh ]; then
  # shellcheck source=/dev/null
  source tests/e2e/test-ayarlari.sh
fi

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUYARILAR_HATA=ON "${test_ayarlari[@]}"
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 600
