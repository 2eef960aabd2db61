# Embeds the built-in plugin package into the paket library's read-only data. The bytes come
# from the packed eklenti/ or, when GOMULU_PAKET_DOSYASI names one, from the maker's own .ccx.
if(GOMULU_PAKET_DOSYASI)
  get_filename_component(gomulu_ccx "${GOMULU_PAKET_DOSYASI}" ABSOLUTE)
  if(NOT EXISTS "${gomulu_ccx}")
    message(FATAL_ERROR "GOMULU_PAKET_DOSYASI: ${gomulu_ccx} does not exist")
  endif()
  set(gomulu_bagimlilik "")
else()
  get_target_property(gomulu_ccx eklenti_ccx CCX_DOSYASI)
  set(gomulu_bagimlilik eklenti_ccx)
endif()

set(gomulu_kaynak "${CMAKE_CURRENT_BINARY_DIR}/gomulu_paket_veri.cpp")
add_custom_command(
  OUTPUT "${gomulu_kaynak}"
  COMMAND ${CMAKE_COMMAND} -DCCX=${gomulu_ccx} -DCIKTI=${gomulu_kaynak}
          -P "${CMAKE_CURRENT_SOURCE_DIR}/gomulu_paket_yaz.cmake"
  DEPENDS "${gomulu_ccx}" "${CMAKE_CURRENT_SOURCE_DIR}/gomulu_paket_yaz.cmake" ${gomulu_bagimlilik}
  COMMENT "Embedding the built-in plugin package"
  VERBATIM)
target_sources(paket PRIVATE "${gomulu_kaynak}")
# The generated source pulls the bytes in with .incbin: a new package must rebuild it.
set_source_files_properties("${gomulu_kaynak}" PROPERTIES OBJECT_DEPENDS "${gomulu_ccx}")
# Tests compare the embedded bytes with the file they came from.
set_target_properties(paket PROPERTIES GOMULU_CCX "${gomulu_ccx}")
