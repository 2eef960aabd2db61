#pragma once
// The page's images: 8-bit RGBA pixels made from raw pixels, from encoded bytes (PNG, ICO and
// the other formats the platform's image loader reads) or from a file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "cerceve/ayarlar.hpp"
#include "cerceve/kaynaklar.hpp"
#include "ortak/baytlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// Raw pixels, rows top to bottom. Fails when `rgba` does not hold exactly 4 bytes per pixel.
Sonuc<Simge> resim_olustur(Baytlar rgba, std::uint32_t genislik, std::uint32_t yukseklik);

// Decodes an encoded image; an image without alpha comes out opaque. Fails with
// "failed to decode image: " and the loader's description. (Platform file.)
Sonuc<Simge> resim_coz(BaytGorunumu baytlar);

// Reads a file and decodes it. Fails with the system's description of the read failure, or as
// resim_coz does.
Sonuc<Simge> resim_dosyadan(const std::filesystem::path& yol);

// A JSON array of numbers from 0 to 255. Fails with a description of the first bad element.
Sonuc<Baytlar> bayt_dizisi(const nlohmann::json& deger);

// An image the page names in an argument: a resource handle (a number), encoded bytes (an
// array of numbers), a file path (a string) or raw pixels ({"rgba", "width", "height"}).
// Fails as the way it names the image does, or with "invalid image" for any other value.
Sonuc<std::shared_ptr<const Simge>> sayfa_resmi(const nlohmann::json& deger, const KaynakTablosu& tablo);

}  // namespace lk::cerceve
