# Embeds the built-in plugin package into the paket library's read-only data. The bytes come
# from the packed eklenti/ or, when GOMULU_PAKET_DOSYASI names one, from the maker's own .ccx.
if(GOMULU_PAKET_DOSYASI)
  get_filename_component(gomulu_ccx "${GOMULU_PAKET_DOSYASI}" ABSOLUTE)
  if(NOT EXISTS "${gomulu_ccx}")
    message(FATAL_ERROR "GOMULU_PAKET_DOSYASI: ${gomulu_ccx} does not exist")
  endif()
  gomulu_dosya(paket "${gomulu_ccx}" lk::GOMULU_PAKET BAYT)
else()
  get_target_property(gomulu_ccx eklenti_ccx CCX_DOSYASI)
  gomulu_dosya(paket "${gomulu_ccx}" lk::GOMULU_PAKET BAYT DEPENDS eklenti_ccx)
endif()
# Tests compare the embedded bytes with the file they came from.
set_target_properties(paket PROPERTIES GOMULU_CCX "${gomulu_ccx}")
