#!/usr/bin/env bash
# Window benchmark (not a test): time from process start to the page's first paint, for the
# installer and for a bare WebKitGTK window loading the same page from its folder; the size of
# the stripped executable and of the embedded page. Runs under a private Xvfb and session bus.
#   bench/pencere_kiyasi.sh [build folder] [runs]
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
derleme="$(cd "${1:-$kok/build}" && pwd)"
tur="${2:-10}"
program="$derleme/LumiKarta Sarnilova.app/Contents/MacOS/lumikarta-sarnilova-kurulum"
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

cc -O2 -o "$gecici/ilk_boyama" "$kok/bench/ilk_boyama.c" $(pkg-config --cflags --libs x11)
cc -O2 -o "$gecici/yalin_pencere" "$kok/bench/yalin_pencere.c" $(pkg-config --cflags --libs webkit2gtk-4.1)

if [ -z "${KIYAS_ICINDE:-}" ]; then
  exec env KIYAS_ICINDE=1 xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    dbus-run-session -- "$0" "$derleme" "$tur" 2>/dev/null
fi

ortanca() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
yalin=("$gecici/yalin_pencere" "$kok/arayuz/index.html")
# One warming run each, then the two alternate so that a busy machine weighs on both alike.
"$gecici/ilk_boyama" "$program" >/dev/null || true
"$gecici/ilk_boyama" "${yalin[@]}" >/dev/null || true
for _ in $(seq "$tur"); do
  "$gecici/ilk_boyama" "$program" >>"$gecici/kurulum"
  "$gecici/ilk_boyama" "${yalin[@]}" >>"$gecici/yalin"
done
echo "first paint, median of $tur runs (ms):"
echo "  installer (lkapp scheme, bridge, policy): $(ortanca <"$gecici/kurulum")"
echo "  bare WebKitGTK window, same page from file://: $(ortanca <"$gecici/yalin")"

strip -o "$gecici/soyulmus" "$program"
echo "stripped executable: $(stat -c %s "$gecici/soyulmus") bytes (unstripped $(stat -c %s "$program"))"
"$derleme/araclar/sayfa_gom" --klasor "$kok/arayuz" --cikti "$gecici/sayfa.cpp" --ad lk::S \
  --site-adresi https://lumikarta.com/ --cerceve-betigi "$kok/src/cerceve/kopru.js" | sed 's/^sayfa_gom: /embedded page: /'
