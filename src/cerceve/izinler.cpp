/*
 * Checks a page's call against a permission table and builds the framework's error texts. Refusals
 * are searched before allowances, so a refused entry wins over any allowed entry for the same
 * call, and a call matching neither list is refused as well. The uyar helper matches facility and
 * operation exactly, needs the entry's content kind to agree with whether the caller is local, and
 * takes "*" or an exact window label.
 */
#include "cerceve/izinler.hpp"

namespace lk::cerceve {

namespace {

bool uyar(const IzinGirdisi& g, std::string_view tesis, std::string_view islem, const Cagiran& c) {
  if (g.tesis != tesis || g.islem != islem) return false;
  // An Icerik::Uzak entry matches only callers that are not the application's own page, and an
  // Icerik::Yerel entry matches only callers that are.
  if ((g.icerik == Icerik::Yerel) != c.yerel) return false;
  return g.pencere == "*" || g.pencere == c.pencere;
}

}  // namespace

Sonuc<void> izin_denetle(const IzinTablosu& tablo, std::string_view tesis, std::string_view islem,
                         const Cagiran& cagiran) {
  for (const auto& g : tablo.reddedilen) {
    if (uyar(g, tesis, islem, cagiran)) return hata(izin_yok_hatasi(tesis, islem));
  }
  for (const auto& g : tablo.izinli) {
    if (uyar(g, tesis, islem, cagiran)) return {};
  }
  return hata(izin_yok_hatasi(tesis, islem));
}

std::string izin_yok_hatasi(std::string_view tesis, std::string_view islem) {
  // An empty facility is a command of the program: "greet" gives "greet not allowed", while
  // "window" and "close" give "plugin:window|close not allowed".
  if (tesis.empty()) return std::string(islem) + " not allowed";
  return "plugin:" + std::string(tesis) + "|" + std::string(islem) + " not allowed";
}

std::string tesis_yok_hatasi(std::string_view tesis) {
  return "plugin " + std::string(tesis) + " not found";
}

std::string islem_yok_hatasi(std::string_view tesis, std::string_view islem) {
  return "plugin:" + std::string(tesis) + "|" + std::string(islem) + " not available";
}

std::string komut_yok_hatasi(std::string_view komut) {
  return "command " + std::string(komut) + " not found";
}

}  // namespace lk::cerceve
