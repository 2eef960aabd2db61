#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests, the end-to-end tests of the real
# executable and the page's browser tests. Does all the set-up on a fresh machine first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --testler

# The test build points the endpoints at the loopback server that the end-to-end tests start,
# on a port chosen for this build folder when it is first configured (test_sunucu_portu=N in
# the environment names one instead).
# shellcheck source=tests/e2e/test-ayarlari.sh
source tests/e2e/test-ayarlari.sh

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUYARILAR_HATA=ON "${test_ayarlari[@]}"
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 600
