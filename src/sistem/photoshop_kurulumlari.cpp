#include "sistem/photoshop_kurulumlari.hpp"

#include <algorithm>
#include <system_error>

#include "ortak/dosya.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace {

constexpr std::string_view ONEK = "Adobe Photoshop";
constexpr std::string_view ADOBE = "Adobe ";

std::string ad_bul(std::string ad) {
  std::string_view s = ad;
  while (s.starts_with(ADOBE)) s.remove_prefix(ADOBE.size());
  return std::string(s);
}

}  // namespace

std::vector<PhotoshopKurulumu> photoshoplari_bul(const std::filesystem::path& uygulamalar) {
  std::vector<PhotoshopKurulumu> liste;
  std::error_code ec;
  std::filesystem::directory_iterator it(uygulamalar, ec);
  // A read error ends the iterator like the end of the listing: what came before it stays.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& girdi = it->path();
    std::string ad = utf8_kayipli(girdi.filename().native());
    if (!ad.starts_with(ONEK)) continue;
    // The bundle inside carries the (display) name, not the raw bytes of the entry.
    const std::filesystem::path aday = girdi / (ad + ".app");
    if (!var_mi(aday)) continue;
    std::string yol = yol_metni(aday);
    if (std::ranges::any_of(liste, [&](const auto& k) { return k.yol == yol; })) continue;
    liste.push_back({ad_bul(std::move(ad)), std::move(yol)});
  }
  photoshop_sirala(liste);
  return liste;
}

void photoshop_sirala(std::vector<PhotoshopKurulumu>& liste) {
  std::ranges::stable_sort(liste, [](const PhotoshopKurulumu& a, const PhotoshopKurulumu& b) {
    // Compared as unsigned bytes, so "é" (0xC3 …) sorts above every ASCII letter.
    return std::ranges::lexicographical_compare(
        b.ad, a.ad, [](char x, char y) {
          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
  });
}

}  // namespace lk
