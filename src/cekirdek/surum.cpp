/*
 * Reads version texts as lists of decimal parts and compares them, and takes the declared version
 * out of a plugin package. paket_surumu opens the ZIP in place, reads the root manifest.json only
 * when it is small enough and valid UTF-8, parses it with json_coz, and checks its "id" before
 * returning "version". Both the splitter and the comparison rest on parca_oku, which turns any
 * unreadable part into 0.
 */
#include "cekirdek/surum.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "cekirdek/json_okuma.hpp"
#include "cekirdek/zip_okuyucu.hpp"
#include "ortak/dosya.hpp"
#include "ortak/metin.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace {

std::uint64_t parca_oku(std::string_view p) {
  p = bosluk_kirp(p);
  // Trimming comes first, so "+ 7" keeps a blank after the sign and reads as 0, while a lone "+"
  // is empty and also reads as 0.
  if (!p.empty() && p.front() == '+') p.remove_prefix(1);
  if (p.empty()) return 0;
  std::uint64_t deger = 0;
  for (const char c : p) {
    if (c < '0' || c > '9') return 0;
    const auto rakam = static_cast<std::uint64_t>(c - '0');
    // Overflow guard: with deger 1844674407370955161 and rakam 6 the bound is 1844674407370955160,
    // so "18446744073709551616" reads as 0.
    if (deger > (std::numeric_limits<std::uint64_t>::max() - rakam) / 10) return 0;
    deger = deger * 10 + rakam;
  }
  return deger;
}

}  // namespace

// Empty parts stay: "1..2" gives {1,0,2}, "1." gives {1,0} and "" gives {0}.
std::vector<std::uint64_t> surum_parcala(std::string_view metin) {
  std::vector<std::uint64_t> parcalar;
  for (;;) {
    const std::size_t nokta = metin.find('.');
    parcalar.push_back(parca_oku(metin.substr(0, nokta)));
    if (nokta == std::string_view::npos) break;
    metin.remove_prefix(nokta + 1);
  }
  return parcalar;
}

bool daha_yeni_mi(std::string_view a, std::string_view b) {
  const auto x = surum_parcala(a);
  const auto y = surum_parcala(b);
  const std::size_t n = std::max(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t xi = i < x.size() ? x[i] : 0;
    const std::uint64_t yi = i < y.size() ? y[i] : 0;
    // The first differing part decides: "1.10" is newer than "1.9", while "1.2" and "1.2.0" are
    // equal, so false.
    if (xi != yi) return xi > yi;
  }
  return false;
}

Sonuc<std::string> paket_surumu(BaytGorunumu paket) {
  auto arsiv = ZipArsivi::ac(paket);
  if (!arsiv) return hata("paket okunamadı: " + arsiv.error());

  // Raw, case-sensitive lookup of the root entry; "x/manifest.json" does not count.
  const auto indeks = arsiv->bul("manifest.json");
  if (!indeks) return hata("pakette manifest.json yok");
  auto girdi = arsiv->girdiyi_ac(*indeks);
  if (!girdi) return hata("pakette manifest.json yok");
  // A manifest is a few hundred bytes; a bigger one is never read (a package of 1 MiB can
  // declare a gigabyte of blanks that the parser would otherwise be handed whole).
  if (girdi->boy() > MANIFEST_SINIRI) return hata("manifest bozuk: manifest 1 MiB sınırını aşıyor");

  auto metin = girdi->hepsini_oku();
  if (!metin) return hata(metin.error());
  if (!utf8_gecerli_mi(*metin)) return hata(std::string(GECERSIZ_UTF8));

  auto cozulen = json_coz(*metin);
  if (!cozulen) return hata("manifest bozuk: " + cozulen.error());
  const nlohmann::json& belge = *cozulen;

  // A document that is not an object gets end(), so the check below refuses it without calling
  // find on it.
  const auto kimlik = belge.is_object() ? belge.find("id") : belge.end();
  if (!belge.is_object() || kimlik == belge.end() || !kimlik->is_string() ||
      kimlik->get_ref<const std::string&>() != EKLENTI_KIMLIGI) {
    return hata("paket LumiKarta eklentisi değil");
  }
  const auto surum = belge.find("version");
  if (surum == belge.end() || !surum->is_string()) return hata("manifest'te sürüm yok");
  return surum->get<std::string>();
}

}  // namespace lk
