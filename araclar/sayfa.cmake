# The embedded page: sayfa_gom packs a page folder, Brotli-compressed, into a generated source
# and the file of bytes it carries (gom.hpp), with the hash sources that its content security
# policy needs.
add_executable(sayfa_gom ${CMAKE_CURRENT_LIST_DIR}/sayfa_gom.cpp)
target_link_libraries(sayfa_gom PRIVATE PkgConfig::BROTLI OpenSSL::Crypto)

# gomulu_sayfa_kutuphanesi(<target> <folder> <qualified name>): a static library that defines
# `const lk::cerceve::GomuluSayfa <qualified name>` from every file of <folder>.
function(gomulu_sayfa_kutuphanesi hedef klasor ad)
  file(GLOB_RECURSE girdiler CONFIGURE_DEPENDS "${klasor}/*")
  set(betik "${CMAKE_SOURCE_DIR}/src/cerceve/kopru.js")
  set(cikti "${CMAKE_CURRENT_BINARY_DIR}/${hedef}.cpp")
  set(veri "${CMAKE_CURRENT_BINARY_DIR}/${hedef}.bin")
  add_custom_command(
    OUTPUT "${cikti}" "${veri}"
    COMMAND sayfa_gom --klasor "${klasor}" --cikti "${cikti}" --ad "${ad}"
            --site-adresi "${SITE_ADRESI}" --cerceve-betigi "${betik}"
    DEPENDS sayfa_gom ${girdiler} "${betik}"
    COMMENT "Embedding ${klasor}"
    VERBATIM)
  add_library(${hedef} STATIC "${cikti}")
  set_source_files_properties("${cikti}" PROPERTIES OBJECT_DEPENDS "${veri}")
  target_link_libraries(${hedef} PUBLIC cerceve)
endfunction()

gomulu_sayfa_kutuphanesi(gomulu_sayfa "${CMAKE_SOURCE_DIR}/arayuz" "lk::GOMULU_SAYFA")
