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

# The loopback server's port is part of the executable's addresses, and the program reads no
# setting at run time, so it is chosen here: once per build folder, among the ports free on
# loopback right now, below those the system hands to outgoing connections. Two checkouts (or
# two build folders) on one machine thus test side by side. Later configures keep it, so the
# executable is not rebuilt for a new address each time; -DTEST_SUNUCU_PORTU=<port> names one,
# -U TEST_SUNUCU_PORTU has a new one chosen.
if("$CACHE{TEST_SUNUCU_PORTU}" STREQUAL "")
  execute_process(
    COMMAND ${TEST_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../destek/https_sunucu.py --bos-port
    OUTPUT_VARIABLE port OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE sonuc ERROR_VARIABLE hata_metni)
  if(NOT sonuc EQUAL 0 OR NOT port MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Choosing a free port for the test server failed: ${hata_metni}")
  endif()
  set(TEST_SUNUCU_PORTU "${port}" CACHE STRING "Port of the end-to-end tests' HTTPS server" FORCE)
endif()

# The executable's own settings follow from those above, whatever an earlier configure left.
set(SURUM_ADRESI "https://localhost:${TEST_SUNUCU_PORTU}/api/eklenti/surum" CACHE STRING "Version endpoint" FORCE)
set(SITE_ADRESI "https://localhost:${TEST_SUNUCU_PORTU}/" CACHE STRING "Web site root, ending in /" FORCE)
set(EK_KOK_SERTIFIKA "${TEST_KOK_KLASORU}/kok.pem" CACHE FILEPATH "PEM file whose certificates join the built-in roots" FORCE)
# A folder that does not exist: the runs of the real executable install their application copy
# into the test's HOME and never look at the machine's /Applications.
set(UYGULAMALAR_KLASORU "${CMAKE_BINARY_DIR}/Applications" CACHE STRING "The system's Applications folder" FORCE)
