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

set(DEBIAN_KOKLERI "/etc/ssl/certs/ca-certificates.crt")
if(NOT EXISTS "${DEBIAN_KOKLERI}")
  message(FATAL_ERROR "${DEBIAN_KOKLERI} is missing: install the ca-certificates package (setup.sh)")
endif()
set(kok_girdileri "${DEBIAN_KOKLERI}")
if(NOT EK_KOK_SERTIFIKA STREQUAL "")
  if(NOT EXISTS "${EK_KOK_SERTIFIKA}")
    message(FATAL_ERROR "EK_KOK_SERTIFIKA names a missing file: ${EK_KOK_SERTIFIKA}")
  endif()
  file(STRINGS "${EK_KOK_SERTIFIKA}" pem_satirlari REGEX "^-----BEGIN CERTIFICATE-----")
  if(NOT pem_satirlari)
    message(FATAL_ERROR "EK_KOK_SERTIFIKA holds no PEM certificate: ${EK_KOK_SERTIFIKA}")
  endif()
  list(APPEND kok_girdileri "${EK_KOK_SERTIFIKA}")
endif()
# What the tests compare the built-in list with.
set(KOK_GIRDILERI "${kok_girdileri}" CACHE INTERNAL "Files whose certificates are built in, in order")

set(kok_pem "${CMAKE_CURRENT_BINARY_DIR}/kok_sertifikalar.pem")
# A list would be split into several arguments on its way to the script.
string(JOIN "|" kok_girdileri_metni ${kok_girdileri})
add_custom_command(
  OUTPUT ${kok_pem}
  COMMAND ${CMAKE_COMMAND} "-DCIKTI=${kok_pem}" "-DGIRDILER=${kok_girdileri_metni}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/kok_sertifikalari_birlestir.cmake
  DEPENDS ${kok_girdileri} ${CMAKE_CURRENT_SOURCE_DIR}/kok_sertifikalari_birlestir.cmake
  COMMENT "Joining the root certificates to build in"
  VERBATIM)
gomulu_dosya(paket "${kok_pem}" lk::KOK_SERTIFIKALAR METIN)
