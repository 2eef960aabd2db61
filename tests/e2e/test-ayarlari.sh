# Sourced by test.sh (bash): the settings of the test build, handed to cmake as the array
# test_ayarlari. The test build talks to the loopback HTTPS server of the end-to-end tests
# (tests/destek/https_sunucu.py --port "$test_sunucu_portu" --klasor <build>/test-kok) and
# trusts the certificate authority that CMake makes for it in the build folder
# (TEST_KOK_URET=ON writes <build>/test-kok/{kok,sunucu}.{pem,key} at configure time).
test_derleme_klasoru="${test_derleme_klasoru:-build-test}"
test_sunucu_portu="${test_sunucu_portu:-47443}"
test_ayarlari=(
  -DTEST_KOK_URET=ON
  -DTEST_SUNUCU_PORTU="${test_sunucu_portu}"
  -DSURUM_ADRESI="https://localhost:${test_sunucu_portu}/api/eklenti/surum"
  -DSITE_ADRESI="https://localhost:${test_sunucu_portu}/"
  -DEK_KOK_SERTIFIKA="${PWD}/${test_derleme_klasoru}/test-kok/kok.pem"
  # A folder that does not exist: the runs of the real executable install their application
  # copy into the test's HOME and never look at the machine's /Applications.
  -DUYGULAMALAR_KLASORU="${PWD}/${test_derleme_klasoru}/Applications"
)
