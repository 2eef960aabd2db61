# The settings of the test build, as an initial cache script (tests/e2e/test-ayarlari.sh hands
# it to cmake as -C). The test build talks to the loopback HTTPS server of the end-to-end tests
# (tests/destek/https_sunucu.py --port <TEST_SUNUCU_PORTU> --klasor <build>/test-kok) and trusts
# the certificate authority made here for it, in the build folder, never in the sources.

# The test authority and the loopback server's certificate, made once per build folder.
set(TEST_KOK_KLASORU "${CMAKE_BINARY_DIR}/test-kok" CACHE PATH
    "Test certificate authority and the loopback server's certificate" FORCE)
find_program(TEST_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
execute_process(
  COMMAND ${TEST_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../destek/https_sunucu.py
          --sertifika-uret ${TEST_KOK_KLASORU}
  RESULT_VARIABLE sonuc ERROR_VARIABLE hata_metni)
if(NOT sonuc EQUAL 0)
  message(FATAL_ERROR "Making the test certificate authority failed: ${hata_metni}")
endif()

set(TEST_SUNUCU_PORTU "47443" CACHE STRING "Port of the end-to-end tests' HTTPS server")

# The executable's own settings follow from those above, whatever an earlier configure left.
set(SURUM_ADRESI "https://localhost:${TEST_SUNUCU_PORTU}/api/eklenti/surum" CACHE STRING "" FORCE)
set(SITE_ADRESI "https://localhost:${TEST_SUNUCU_PORTU}/" CACHE STRING "" FORCE)
set(EK_KOK_SERTIFIKA "${TEST_KOK_KLASORU}/kok.pem" CACHE FILEPATH "" FORCE)
# A folder that does not exist: the runs of the real executable install their application copy
# into the test's HOME and never look at the machine's /Applications.
set(UYGULAMALAR_KLASORU "${CMAKE_BINARY_DIR}/Applications" CACHE STRING "" FORCE)
