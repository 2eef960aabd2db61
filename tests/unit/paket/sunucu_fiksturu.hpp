#pragma once
// A loopback HTTPS server per test, and update settings that point at it and trust its
// authority only. Time-outs are short so the stall cases end quickly; the shipped values
// are not touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "destek/gecici_klasor.hpp"
#include "destek/https_sunucu.hpp"
#include "paket/guncelleme.hpp"

namespace lk::test {

inline const std::filesystem::path BILINEN_KOK = std::filesystem::path(LK_TEST_SERTIFIKALARI) / "bilinen";
inline const std::filesystem::path YABANCI_KOK = std::filesystem::path(LK_TEST_SERTIFIKALARI) / "yabanci";

inline constexpr const char* SURUM_YOLU = "/api/eklenti/surum";
inline constexpr const char* INDIRME_YOLU = "/landing-assets/indir/";

class SunucuTesti : public ::testing::Test {
 protected:
  explicit SunucuTesti(const std::filesystem::path& sertifikalar = BILINEN_KOK)
      : sunucu(sertifikalar, klasor.yol()),
        kok_pem_(sunucu.kok_pem()),
        surum_adresi_(sunucu.adres(SURUM_YOLU)),
        indirme_oneki_(sunucu.adres(INDIRME_YOLU)) {}

  // Points the client at this test's server; the views live as long as the fixture.
  GuncellemeAyarlari ayarlar(std::chrono::milliseconds baglanti = std::chrono::seconds(10),
                             std::chrono::milliseconds toplam = std::chrono::seconds(60)) const {
    GuncellemeAyarlari a;
    a.surum_adresi = surum_adresi_;
    a.indirme_oneki = indirme_oneki_;
    a.istemci.baglanti_suresi = baglanti;
    a.istemci.toplam_sure = toplam;
    a.istemci.kok_sertifikalar = kok_pem_;
    return a;
  }
  GuncellemeAyarlari kisa_sureli() const { return ayarlar(std::chrono::milliseconds(700), std::chrono::milliseconds(1500)); }

  std::string indirme_adresi(const std::string& ad) const { return indirme_oneki_ + ad; }

  // The version endpoint answers `govde` with status 200.
  void surum_yaniti(const std::string& govde) { sunucu.yol(SURUM_YOLU, {{"govde", govde}}); }

  // A package file in the test folder, served at the download prefix under `ad`.
  std::string paket_yayinla(const std::string& ad, const Baytlar& veri) {
    const auto dosya = klasor / ("yayin-" + ad);
    dosya_yaz(dosya, std::string(veri.begin(), veri.end()));
    sunucu.yol(INDIRME_YOLU + ad, {{"govde_dosyasi", dosya.string()}});
    return indirme_adresi(ad);
  }

  GeciciKlasor klasor;
  HttpsSunucu sunucu;

 private:
  std::string kok_pem_;
  std::string surum_adresi_;
  std::string indirme_oneki_;
};

inline std::string metin(const Baytlar& b) { return {b.begin(), b.end()}; }

}  // namespace lk::test
