# The built-in plugin package: eklenti/ packed into a .ccx at build time, the same bytes on
# every build. src/paket embeds the result (or GOMULU_PAKET_DOSYASI, when that is given).
add_executable(ccx_paketle ${CMAKE_CURRENT_LIST_DIR}/ccx_paketle.cpp)
target_link_libraries(ccx_paketle PRIVATE PkgConfig::LIBZIP)

set(EKLENTI_KAYNAGI "${CMAKE_SOURCE_DIR}/eklenti")
set(EKLENTI_CCX "${CMAKE_BINARY_DIR}/eklenti/com.lumikarta.sarnilova.ccx")
file(GLOB_RECURSE eklenti_dosyalari CONFIGURE_DEPENDS "${EKLENTI_KAYNAGI}/*")
add_custom_command(
  OUTPUT "${EKLENTI_CCX}"
  COMMAND ccx_paketle "${EKLENTI_KAYNAGI}" "${EKLENTI_CCX}"
  DEPENDS ccx_paketle ${eklenti_dosyalari}
  COMMENT "Packing eklenti/ into a .ccx"
  VERBATIM)
add_custom_target(eklenti_ccx DEPENDS "${EKLENTI_CCX}")
# Other folders reach the packed file through the target's property.
set_target_properties(eklenti_ccx PROPERTIES CCX_DOSYASI "${EKLENTI_CCX}")
