// Preparing the package: the server's package only when it is newer and passes every test,
// the built-in one in every other case.
#include <algorithm>

#include "cekirdek/surum.hpp"
#include "destek/zip_yap.hpp"
#include "paket/ozet.hpp"
#include "sunucu_fiksturu.hpp"

namespace lk::test {
namespace {

// Built on the first call and kept in a function-local static, so every test compares against
// identical bytes; its manifest version 0.8.5 is the baseline that a server offer must exceed.
const Baytlar& gomulu() {
  static const Baytlar paket = paket_yap(manifest_metni("0.8.5"), {{"index.js", "// gömülü"}});
  return paket;
}

// Adds two helpers to SunucuTesti: one publishes a package and points the version endpoint at it,
// the other reads the server's request list to tell whether any download was attempted.
class PaketHazirla : public SunucuTesti {
 protected:
  // The version endpoint names `surum` at "<prefix><ad>"; the package there is `paket`.
  void sunucu_paketi(const std::string& surum, const Baytlar& paket, const std::string& ad = "p.ccx",
                     std::optional<std::string> sha256 = std::nullopt) {
    // paket_yayinla serves the bytes under the download prefix and returns their full address,
    // which becomes the answer's "ccx" field.
    const std::string adres = paket_yayinla(ad, paket);
    nlohmann::json yanit = {{"surum", surum}, {"ccx", adres}};
    // The digest key is added only when one is given, so callers that pass none test an answer
    // that has no digest at all.
    if (sha256) yanit["ccxSha256"] = *sha256;
    surum_yaniti(yanit.dump());
  }
  // True as soon as any requested path starts with the download prefix; a version request alone
  // leaves it false.
  bool paket_istendi_mi() const {
    for (const auto& y : sunucu.istenen_yollar()) {
      if (y.starts_with(INDIRME_YOLU)) return true;
    }
    return false;
  }
};

// With a newer version and a matching lowercase hex digest, the server's bytes are expected to
// replace the 0.8.5 package exactly.
TEST_F(PaketHazirla, SunucununPaketiniYeniVeSaglamsaAlir) {
  const Baytlar yeni = paket_yap(manifest_metni("0.9.0"));
  sunucu_paketi("0.9.0", yeni, "p.ccx", sha256_hex(yeni));
  const Paket p = paket_hazirla(gomulu(), ayarlar());
  EXPECT_EQ(p.surum, "0.9.0");
  EXPECT_EQ(p.veri, yeni);
}

TEST_F(PaketHazirla, EsitVeyaEskiSunucuSurumuHicIndirilmez) {
  for (const char* surum : {"0.8.5", "0.8.5.0", "0.8.4", "0.8"}) {
    sunucu_paketi(surum, paket_yap(manifest_metni(surum)));
    const Paket p = paket_hazirla(gomulu(), ayarlar());
    EXPECT_EQ(p.surum, "0.8.5") << surum;
    EXPECT_EQ(p.veri, gomulu()) << surum;
  }
  // Checked once after all four rounds: no answer may lead to a download request, so the version
  // comparison has to come before any fetch.
  EXPECT_FALSE(paket_istendi_mi());
}

// One value for each way the server can fail; each is staged in the switch below, against a
// package whose version 1.0.0 would otherwise be taken.
enum class Bozukluk { SurumYok404, JsonDegil, AdresIzinsiz, Ozet, BuyukOzet, SurumFarkli, CokBuyuk, PaketBozuk, Takilma };

class SunucuBozuk : public PaketHazirla, public ::testing::WithParamInterface<Bozukluk> {};

// Whatever the fault, the result must be the 0.8.5 bytes and version, not an error.
TEST_P(SunucuBozuk, GomuluPaketeDoner) {
  const Baytlar yeni = paket_yap(manifest_metni("1.0.0"));
  auto a = ayarlar();
  switch (GetParam()) {
    case Bozukluk::SurumYok404:
      sunucu.yol(SURUM_YOLU, {{"durum", 404}});
      break;
    case Bozukluk::JsonDegil:
      // A valid object followed by extra text, so the body as a whole is not one JSON value.
      surum_yaniti(R"({"surum":"1.0.0","ccx":"x"} fazla)");
      break;
    case Bozukluk::AdresIzinsiz:
      // The file really is served under the uppercase name, so only the address rule can be what
      // rejects it.
      paket_yayinla("p.CCX", yeni);
      surum_yaniti(nlohmann::json({{"surum", "1.0.0"}, {"ccx", indirme_adresi("p.CCX")}}).dump());
      break;
    case Bozukluk::Ozet:
      // A digest of the right length (64 characters) that does not match the bytes.
      sunucu_paketi("1.0.0", yeni, "p.ccx", std::string(64, 'a'));
      break;
    case Bozukluk::BuyukOzet: {
      // The correct digest in uppercase; the download tests expect the digest to match byte for
      // byte, so this must fall back too.
      std::string ozet = sha256_hex(yeni);
      for (char& c : ozet) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      sunucu_paketi("1.0.0", yeni, "p.ccx", ozet);
      break;
    }
    case Bozukluk::SurumFarkli:
      // The answer says "1.0" while the manifest says "1.0.0"; the offer is newer than 0.8.5 but
      // fails the textual version check.
      sunucu_paketi("1.0", yeni);
      break;
    case Bozukluk::CokBuyuk:
      // A body without end at the download address, so the size cap is what stops it.
      sunucu.yol(std::string(INDIRME_YOLU) + "p.ccx", {{"sonsuz", true}});
      surum_yaniti(nlohmann::json({{"surum", "1.0.0"}, {"ccx", indirme_adresi("p.ccx")}}).dump());
      break;
    case Bozukluk::PaketBozuk:
      // A zip with no manifest in it.
      sunucu_paketi("1.0.0", zip_yap({{"baska.txt", "x"}}));
      break;
    case Bozukluk::Takilma:
      // The server gets the "durgun" scenario and the client gets kisa_sureli's 700 ms connect and
      // 1500 ms total limits, so the case ends quickly.
      sunucu.senaryo_yaz({{"durgun", true}});
      a = kisa_sureli();
      break;
  }
  const Paket p = paket_hazirla(gomulu(), a);
  EXPECT_EQ(p.surum, "0.8.5");
  EXPECT_EQ(p.veri, gomulu());
}

// Gives each parameter a stable name for the generated test names and for PrintTo; the "?" return
// is reached only for a value outside the enum.
const char* ad(Bozukluk b) {
  switch (b) {
    case Bozukluk::SurumYok404: return "SurumYok404";
    case Bozukluk::JsonDegil: return "JsonDegil";
    case Bozukluk::AdresIzinsiz: return "AdresIzinsiz";
    case Bozukluk::Ozet: return "Ozet";
    case Bozukluk::BuyukOzet: return "BuyukOzet";
    case Bozukluk::SurumFarkli: return "SurumFarkli";
    case Bozukluk::CokBuyuk: return "CokBuyuk";
    case Bozukluk::PaketBozuk: return "PaketBozuk";
    case Bozukluk::Takilma: return "Takilma";
  }
  return "?";
}
void PrintTo(Bozukluk b, std::ostream* os) { *os << ad(b); }

// All nine values are listed, so each Bozukluk case runs once.
INSTANTIATE_TEST_SUITE_P(Tablo, SunucuBozuk,
                         ::testing::Values(Bozukluk::SurumYok404, Bozukluk::JsonDegil, Bozukluk::AdresIzinsiz,
                                           Bozukluk::Ozet, Bozukluk::BuyukOzet, Bozukluk::SurumFarkli,
                                           Bozukluk::CokBuyuk, Bozukluk::PaketBozuk, Bozukluk::Takilma),
                         [](const auto& bilgi) { return std::string(ad(bilgi.param)); });

class YabanciSunucudan : public SunucuTesti {
 protected:
  // The server presents the certificates under YABANCI_KOK instead of the default BILINEN_KOK.
  YabanciSunucudan() : SunucuTesti(YABANCI_KOK) {}
};

TEST_F(YabanciSunucudan, BilinmeyenOtoriteGomuluPaketeDoner) {
  const Baytlar yeni = paket_yap(manifest_metni("1.0.0"));
  paket_yayinla("p.ccx", yeni);
  surum_yaniti(nlohmann::json({{"surum", "1.0.0"}, {"ccx", indirme_adresi("p.ccx")}}).dump());
  auto a = ayarlar();
  const std::string bilinen = dosya_oku(BILINEN_KOK / "kok.pem");
  // The client trusts only BILINEN_KOK's root, which did not sign this server's certificate, so
  // the TLS check fails and the result must be 0.8.5.
  a.istemci.kok_sertifikalar = bilinen;
  const Paket p = paket_hazirla(gomulu(), a);
  EXPECT_EQ(p.surum, "0.8.5");
  EXPECT_EQ(p.veri, gomulu());
}

// With the version endpoint at 404, GOMULU_PAKET must come back unchanged with the version its own
// manifest gives; .value() throws if that manifest is unreadable, failing the test.
TEST_F(PaketHazirla, YedekProgramlaGelenGomuluPakettir) {
  sunucu.yol(SURUM_YOLU, {{"durum", 404}});
  const Paket p = paket_hazirla(GOMULU_PAKET, ayarlar());
  EXPECT_EQ(p.surum, paket_surumu(GOMULU_PAKET).value());
  EXPECT_TRUE(std::ranges::equal(p.veri, GOMULU_PAKET));
}

// Built-in bytes that are not a zip: the test expects their version to read as the empty text.
TEST_F(PaketHazirla, OkunamayanGomuluPaketBosSurumSayilir) {
  const Baytlar bozuk = {'b', 'o', 'z', 'u', 'k'};
  // Nothing is on offer: the built-in bytes come back with the empty version.
  sunucu.yol(SURUM_YOLU, {{"durum", 500}});
  const Paket geri = paket_hazirla(bozuk, ayarlar());
  EXPECT_EQ(geri.surum, "");
  EXPECT_EQ(geri.veri, bozuk);

  // Any version with a part above zero is newer than the empty text; all zeros is not.
  const Baytlar kucuk = paket_yap(manifest_metni("0.0.1"));
  // "0.0.1" has a part above zero, so it beats the empty version and the server's bytes are taken.
  sunucu_paketi("0.0.1", kucuk);
  const Paket p = paket_hazirla(bozuk, ayarlar());
  EXPECT_EQ(p.surum, "0.0.1");
  EXPECT_EQ(p.veri, kucuk);

  // "0.0" is all zeros, so it is not newer than the empty version and the unreadable built-in
  // bytes are kept.
  sunucu_paketi("0.0", paket_yap(manifest_metni("0.0")), "sifir.ccx");
  EXPECT_EQ(paket_hazirla(bozuk, ayarlar()).veri, bozuk);
}

}  // namespace
}  // namespace lk::test
