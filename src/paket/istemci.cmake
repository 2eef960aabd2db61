# The HTTPS client's build-time settings: the maker's addresses, the application version in
# the user agent, and the root certificates built into the executable.

# The web root ends in "/": the download prefix and the page's links are built on it.
if(NOT SITE_ADRESI MATCHES "^https://[^/]+/$")
  message(FATAL_ERROR "SITE_ADRESI must be https://<host>/ (got \"${SITE_ADRESI}\")")
endif()
if(NOT SURUM_ADRESI MATCHES "^https://")
  message(FATAL_ERROR "SURUM_ADRESI must be an https address (got \"${SURUM_ADRESI}\")")
endif()
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/adresler.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "LK_SURUM_ADRESI=\"${SURUM_ADRESI}\"" "LK_SITE_ADRESI=\"${SITE_ADRESI}\"")
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/istemci.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "LK_UYGULAMA_SURUMU=\"${PROJECT_VERSION}\"")

# A test build can have a certificate authority of its own made at configure time (into the
# build folder, never into the sources); its root then joins the built-in ones unless
# EK_KOK_SERTIFIKA names another file. The folder also holds the loopback server's
# certificate and key, for the tests that run the real executable against it.
option(TEST_KOK_URET "Make a test certificate authority in the build folder and trust it" OFF)
if(TEST_KOK_URET)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TEST_KOK_KLASORU "${CMAKE_BINARY_DIR}/test-kok" CACHE INTERNAL "Test CA and loopback server certificate")
  # The fixed port of the loopback server that the test build's endpoints point at.
  set(TEST_SUNUCU_PORTU "" CACHE STRING "Port of the end-to-end tests' HTTPS server")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/destek/https_sunucu.py
            --sertifika-uret ${TEST_KOK_KLASORU}
    RESULT_VARIABLE sonuc ERROR_VARIABLE hata_metni)
  if(NOT sonuc EQUAL 0)
    message(FATAL_ERROR "Making the test certificate authority failed: ${hata_metni}")
  endif()
else()
  unset(TEST_KOK_KLASORU CACHE)
endif()

set(ek_kok "${EK_KOK_SERTIFIKA}")
if(TEST_KOK_URET AND ek_kok STREQUAL "")
  set(ek_kok "${TEST_KOK_KLASORU}/kok.pem")
endif()

set(DEBIAN_KOKLERI "/etc/ssl/certs/ca-certificates.crt")
if(NOT EXISTS "${DEBIAN_KOKLERI}")
  message(FATAL_ERROR "${DEBIAN_KOKLERI} is missing: install the ca-certificates package (setup.sh)")
endif()
set(kok_girdileri "${DEBIAN_KOKLERI}")
if(NOT ek_kok STREQUAL "")
  if(NOT EXISTS "${ek_kok}")
    message(FATAL_ERROR "EK_KOK_SERTIFIKA names a missing file: ${ek_kok}")
  endif()
  file(STRINGS "${ek_kok}" pem_satirlari REGEX "^-----BEGIN CERTIFICATE-----")
  if(NOT pem_satirlari)
    message(FATAL_ERROR "EK_KOK_SERTIFIKA holds no PEM certificate: ${ek_kok}")
  endif()
  list(APPEND kok_girdileri "${ek_kok}")
endif()
# What the tests compare the built-in list with.
set(KOK_GIRDILERI "${kok_girdileri}" CACHE INTERNAL "Files whose certificates are built in, in order")

set(kok_kaynagi "${CMAKE_CURRENT_BINARY_DIR}/kok_sertifikalar.cpp")
# A list would be split into several arguments on its way to the script.
string(JOIN "|" kok_girdileri_metni ${kok_girdileri})
add_custom_command(
  OUTPUT ${kok_kaynagi}
  COMMAND ${CMAKE_COMMAND} "-DCIKTI=${kok_kaynagi}" "-DGIRDILER=${kok_girdileri_metni}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/kok_sertifikalari_gom.cmake
  DEPENDS ${kok_girdileri} ${CMAKE_CURRENT_SOURCE_DIR}/kok_sertifikalari_gom.cmake
  COMMENT "Building the root certificates into the executable"
  VERBATIM)
target_sources(paket PRIVATE ${kok_kaynagi})
