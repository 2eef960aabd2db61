#!/usr/bin/env bash
# Installs each 30 MiB package once with eklentiyi_kur (through bench_cekirdek --kur, which
# reads the .ccx from disk like unzip does) and unpacks the same archive with `unzip -qo`,
# several rounds each; prints the median wall time and the highest peak memory (RSS).
# A third package holds one entry that expands from under 1 MiB to 512 MiB: the peak memory
# of its install shows that entries are extracted in bounded pieces.
#
#   bench/cekirdek_karsilastir.sh [path of bench_cekirdek] (TUR=rounds, default 5)
set -euo pipefail
BENCH=${1:-build/bench/bench_cekirdek}
TUR=${TUR:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$BENCH" --arsivleri-yaz "$tmp/ccx"
mkdir -p "$tmp/sifir"
printf '{"id":"com.lumikarta.sarnilova","version":"1.0.0"}' >"$tmp/sifir/manifest.json"
head -c $((512 * 1024 * 1024)) /dev/zero >"$tmp/sifir/sifirlar.bin"
(cd "$tmp/sifir" && zip -q -9 "$tmp/ccx/sisen.ccx" manifest.json sifirlar.bin)
rm -rf "$tmp/sifir"

# olc <label> <rounds> <command...>: the command may use $HEDEF, an empty folder each round.
olc() {
  local ad=$1 tur=$2
  shift 2
  for _ in $(seq "$tur"); do
    rm -rf "$tmp/hedef" && mkdir -p "$tmp/hedef"
    sync
    HEDEF="$tmp/hedef" /usr/bin/time -f "%e %M" -o "$tmp/zaman" bash -c "$*" >/dev/null
    cat "$tmp/zaman"
  done | sort -n | awk -v ad="$ad" '
    { t[NR] = $1; if ($2 > m) m = $2 }
    END { printf "%-34s median %6.3f s   peak RSS %8.1f MiB   (%d rounds)\n", ad, t[int((NR + 1) / 2)], m / 1024, NR }'
}

for paket in kucuk-dosyalar tek-buyuk-dosya; do
  printf '%s.ccx: %s bytes\n' "$paket" "$(stat -c %s "$tmp/ccx/$paket.ccx")"
  olc "eklentiyi_kur $paket" "$TUR" "'$BENCH' --kur '$tmp/ccx/$paket.ccx' \"\$HEDEF\""
  olc "unzip -qo $paket" "$TUR" "unzip -qo '$tmp/ccx/$paket.ccx' -d \"\$HEDEF\""
done
printf 'sisen.ccx: %s bytes, one entry of 512 MiB\n' "$(stat -c %s "$tmp/ccx/sisen.ccx")"
olc "eklentiyi_kur sisen" 1 "'$BENCH' --kur '$tmp/ccx/sisen.ccx' \"\$HEDEF\""
olc "unzip -qo sisen" 1 "unzip -qo '$tmp/ccx/sisen.ccx' -d \"\$HEDEF\""
