/*
 * Builds the page's images as shared, read-only Simge values. sayfa_resmi decides by JSON type: a
 * number is a resource handle from the table, a string a file path, an array encoded bytes, and an
 * object with "rgba" raw pixels. Each path but the handle ends in resim_coz or resim_olustur.
 */
#include "cerceve/resim.hpp"

#include <string>

#include "cerceve/json_sayi.hpp"
#include "ortak/dosya.hpp"

namespace lk::cerceve {

Sonuc<Simge> resim_olustur(Baytlar rgba, std::uint32_t genislik, std::uint32_t yukseklik) {
  // Computed in 64 bits so 4 * width * height cannot wrap; a 2x3 image needs exactly 24 bytes.
  const std::uint64_t beklenen = std::uint64_t{4} * genislik * yukseklik;
  if (rgba.size() != beklenen) {
    return hata("invalid image: " + std::to_string(rgba.size()) + " bytes of RGBA for " + std::to_string(genislik) +
                "x" + std::to_string(yukseklik) + " pixels");
  }
  return Simge{genislik, yukseklik, std::move(rgba)};
}

Sonuc<Simge> resim_dosyadan(const std::filesystem::path& yol) {
  auto icerik = dosya_oku(yol);
  if (!icerik) return hata(icerik.error());
  const auto* bas = reinterpret_cast<const std::uint8_t*>(icerik->data());
  return resim_coz(BaytGorunumu(bas, icerik->size()));
}

Sonuc<Baytlar> bayt_dizisi(const nlohmann::json& deger) {
  if (!deger.is_array()) return hata("expected an array of bytes");
  Baytlar baytlar;
  baytlar.reserve(deger.size());
  for (const auto& b : deger) {
    // Each element must be a whole number from 0 to 255 as dogal_sayi reads it. The index in the
    // error is the count accepted so far, so [1, 256] gives "invalid byte at 1: 256".
    const auto n = dogal_sayi(b, 255);
    if (!n) return hata("invalid byte at " + std::to_string(baytlar.size()) + ": " + b.dump());
    baytlar.push_back(static_cast<std::uint8_t>(*n));
  }
  return baytlar;
}

Sonuc<std::shared_ptr<const Simge>> sayfa_resmi(const nlohmann::json& deger, const KaynakTablosu& tablo) {
  auto paylas = [](Sonuc<Simge> r) -> Sonuc<std::shared_ptr<const Simge>> {
    if (!r) return hata(r.error());
    return std::make_shared<const Simge>(std::move(*r));
  };
  // The number test comes first, so a number is always a handle, never a one-byte image; the
  // table's image is returned as it is held.
  if (const auto no = dogal_sayi(deger, UINT32_MAX)) return tablo.resim(static_cast<KaynakNo>(*no));
  if (deger.is_string()) return paylas(resim_dosyadan(deger.get<std::string>()));
  if (deger.is_array()) {
    auto baytlar = bayt_dizisi(deger);
    if (!baytlar) return hata(baytlar.error());
    return paylas(resim_coz(*baytlar));
  }
  if (deger.is_object() && deger.contains("rgba")) {
    const auto en = deger.find("width");
    const auto boy = deger.find("height");
    // A missing or non-numeric width or height fails before the pixels are read.
    const auto e = en == deger.end() ? std::nullopt : dogal_sayi(*en, UINT32_MAX);
    const auto y = boy == deger.end() ? std::nullopt : dogal_sayi(*boy, UINT32_MAX);
    if (!e || !y) return hata("invalid image: width and height must be whole numbers");
    auto baytlar = bayt_dizisi(deger["rgba"]);
    if (!baytlar) return hata(baytlar.error());
    return paylas(resim_olustur(std::move(*baytlar), static_cast<std::uint32_t>(*e), static_cast<std::uint32_t>(*y)));
  }
  return hata("invalid image");
}

}  // namespace lk::cerceve
