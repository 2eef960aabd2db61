# Files carried inside the executable: one mechanism for all of them (gom.hpp). The bytes are
# pulled in by the assembler's .incbin into read-only data, so they cost no compile time and
# no copy at start-up.
add_executable(dosya_gom ${CMAKE_CURRENT_LIST_DIR}/dosya_gom.cpp)

# gomulu_dosya(<target> <file> <qualified name> METIN|BAYT [DEPENDS <target or file>...]):
# builds into <target> the bytes of <file> (a source file, or one the build makes: name its
# target under DEPENDS) and defines over them `const std::string_view <name>` (METIN) or
# `const std::span<const std::uint8_t> <name>` (BAYT), constant-initialised. A header of the
# target declares the name.
function(gomulu_dosya hedef dosya ad tur)
  cmake_parse_arguments(PARSE_ARGV 4 g "" "" "DEPENDS")
  string(TOLOWER "${tur}" arac_turu)
  string(REPLACE "::" "_" dosya_adi "${ad}")
  set(cikti "${CMAKE_CURRENT_BINARY_DIR}/gomulu_${dosya_adi}.cpp")
  add_custom_command(
    OUTPUT "${cikti}"
    COMMAND dosya_gom --girdi "${dosya}" --cikti "${cikti}" --ad "${ad}" --tur "${arac_turu}"
    DEPENDS dosya_gom "${dosya}" ${g_DEPENDS}
    COMMENT "Embedding ${dosya} as ${ad}"
    VERBATIM)
  target_sources(${hedef} PRIVATE "${cikti}")
  # The source names the file, it does not hold it: new bytes of the same size must rebuild it.
  set_source_files_properties("${cikti}" PROPERTIES OBJECT_DEPENDS "${dosya}")
endfunction()
