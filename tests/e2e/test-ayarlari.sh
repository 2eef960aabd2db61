# Sourced by test.sh (bash): the settings of the test build, handed to cmake as the array
# test_ayarlari. tests/e2e/test-ayarlari.cmake does the work; test_sunucu_portu, when set,
# names the port of the loopback server that the test build's endpoints point at.
test_ayarlari=(-C "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test-ayarlari.cmake")
if [ -n "${test_sunucu_portu:-}" ]; then
  test_ayarlari=(-DTEST_SUNUCU_PORTU="${test_sunucu_portu}" "${test_ayarlari[@]}")
fi
