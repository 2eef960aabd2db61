# Writes a C++ source that holds the trusted root certificates as one PEM text:
#   cmake -DCIKTI=<out.cpp> "-DGIRDILER=<a.pem>|<b.pem>" -P kok_sertifikalari_gom.cmake
# Run at build time, so a changed bundle or extra PEM file is picked up by the next build.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" girdiler "${GIRDILER}")
set(hex "")
foreach(girdi IN LISTS girdiler)
  file(READ "${girdi}" parca HEX)
  string(APPEND hex "${parca}")
  # Keep the files apart even when one does not end its last line.
  string(APPEND hex "0a")
endforeach()
# A string literal of \xNN escapes: constant-initialised (usable during static start-up) and
# free of the signedness of char. Every byte is escaped, so no escape runs into the next.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" baytlar "${hex}")
# Lines of 32 bytes keep the generated file readable by editors and diff tools (CMake's
# regular expressions have no counted repetition, hence the spelled-out pattern).
string(REPEAT "\\\\x[0-9a-f][0-9a-f]" 32 satir)
string(REGEX REPLACE "(${satir})" "\\1\"\n\"" baytlar "${baytlar}")

file(WRITE "${CIKTI}.tmp"
"// Generated at build time from: ${girdiler}\n"
"#include \"paket/kok_sertifikalar.hpp\"\n\n"
"namespace lk {\nnamespace {\n"
"constexpr char PEM[] =\n\"${baytlar}\";\n"
"}  // namespace\n\n"
"constinit const std::string_view KOK_SERTIFIKALAR(PEM, sizeof PEM - 1);\n\n"
"}  // namespace lk\n")
file(COPY_FILE "${CIKTI}.tmp" "${CIKTI}" ONLY_IF_DIFFERENT)
file(REMOVE "${CIKTI}.tmp")
