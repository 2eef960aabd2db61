# Joins the PEM files whose certificates are built in into one, in order, each followed by a
# line feed so that a file without a last one does not run into the next:
#   cmake -DCIKTI=<out.pem> "-DGIRDILER=<a.pem>|<b.pem>" -P kok_sertifikalari_birlestir.cmake
# Run at build time, so a changed bundle or extra PEM file is picked up by the next build.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" girdiler "${GIRDILER}")
file(WRITE "${CIKTI}.tmp" "")
foreach(girdi IN LISTS girdiler)
  file(READ "${girdi}" parca)
  file(APPEND "${CIKTI}.tmp" "${parca}\n")
endforeach()
file(RENAME "${CIKTI}.tmp" "${CIKTI}")
