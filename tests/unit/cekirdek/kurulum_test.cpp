#include "cekirdek/kurulum.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "destek/gecici_klasor.hpp"
#include "destek/silinemez.hpp"
#include "destek/siradan_kullanici.hpp"
#include "destek/zip_yap.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace {

namespace fs = std::filesystem;
using test::dosya_oku;
using test::dosya_yaz;
using test::ZipGirdisi;

constexpr const char* ISARET =
    R"({"protokol":"lumikarta-sarnilova","surum":"1.0.0","uygulama":"lumikarta-sarnilova-kurulum"})";

std::uint32_t oku32(const Baytlar& b, std::size_t i) {
  return b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}

// Calls `f(central header offset, local header offset)` for the entry named `ad`.
template <class F>
void girdiyi_bul(Baytlar& b, const std::string& ad, F f) {
  for (std::size_t i = 0; i + 46 < b.size(); ++i) {
    if (oku32(b, i) != 0x02014b50) continue;
    const std::size_t boy = b[i + 28] | (b[i + 29] << 8);
    if (std::string(reinterpret_cast<const char*>(&b[i + 46]), boy) == ad) f(i, oku32(b, i + 42));
  }
}

// Sorted names below a folder, relative to it, folders ending in "/".
std::vector<std::string> agac(const fs::path& kok) {
  std::vector<std::string> adlar;
  if (!fs::exists(kok)) return adlar;
  for (const auto& e : fs::recursive_directory_iterator(kok)) {
    std::string ad = fs::relative(e.path(), kok).string();
    if (e.is_directory() && !e.is_symlink()) ad += "/";
    adlar.push_back(ad);
  }
  std::sort(adlar.begin(), adlar.end());
  return adlar;
}

class Kurulum : public ::testing::Test {
 protected:
  test::GeciciKlasor g;
  UxpKlasoru uxp{g / "UXP", false};
  fs::path harici = g / "UXP/Plugins/External";
  fs::path ps = g / "UXP/PluginsInfo/v1/PS.json";

  fs::path klasor(const std::string& v) { return harici / ("com.lumikarta.sarnilova_" + v); }
  std::string kur(const Baytlar& p) {
    auto s = eklentiyi_kur(uxp, p);
    return s ? "kuruldu " + *s : s.error();
  }
  // An installed 0.1 and a registry naming it, to see what a failure leaves.
  void eski_kurulum() {
    dosya_yaz(klasor("0.1") / "manifest.json", test::manifest_metni("0.1"));
    dosya_yaz(ps, R"({"plugins":[{"pluginId":"com.lumikarta.sarnilova","versionString":"0.1"}]})");
  }
  // What a failed installation must leave exactly as it was: every folder, file and content
  // below the UXP folder (the registry's backup aside, which a late failure may rewrite).
  std::map<std::string, std::string> uxp_agaci() const {
    auto a = test::agac(g / "UXP");
    a.erase("PluginsInfo/v1/PS.json.lumikarta-yedek");
    return a;
  }
};

TEST_F(Kurulum, PaketVeIsaretYerlesirKayitYapilir) {
  dosya_yaz(klasor("1.0") / "eski-dosya.js", "x");
  dosya_yaz(klasor("0.9") / "manifest.json", "{}");
  dosya_yaz(harici / "com.lumikarta.sarnilova_dosya", "bir dosya");
  dosya_yaz(harici / "com.lumikarta.sarnilova/icinde", "alt çizgisiz");
  dosya_yaz(harici / "com.baska_1.0/manifest.json", "{}");
  dosya_yaz(g / "hedef/kalsin", "hedef");
  fs::create_directory_symlink(g / "hedef", harici / "com.lumikarta.sarnilova_baglanti");

  const auto p = test::paket_yap(test::manifest_metni("1.0"),
                                 {{"index.html", "<p>merhaba</p>"}, {"js/ana.js", "let a;", false}, {"bos/", ""}});
  EXPECT_EQ(kur(p), "kuruldu 1.0");
  EXPECT_EQ(agac(harici), (std::vector<std::string>{
                              "com.baska_1.0/", "com.baska_1.0/manifest.json", "com.lumikarta.sarnilova/",
                              "com.lumikarta.sarnilova/icinde", "com.lumikarta.sarnilova_1.0/",
                              "com.lumikarta.sarnilova_1.0/bos/", "com.lumikarta.sarnilova_1.0/index.html",
                              "com.lumikarta.sarnilova_1.0/js/", "com.lumikarta.sarnilova_1.0/js/ana.js",
                              "com.lumikarta.sarnilova_1.0/kurulum-uygulamasi.json",
                              "com.lumikarta.sarnilova_1.0/manifest.json", "com.lumikarta.sarnilova_dosya"}));
  EXPECT_EQ(dosya_oku(klasor("1.0") / "js/ana.js"), "let a;");
  EXPECT_EQ(dosya_oku(klasor("1.0") / "kurulum-uygulamasi.json"), ISARET);
  EXPECT_EQ(fs::file_size(klasor("1.0") / "kurulum-uygulamasi.json"), 91u);
  EXPECT_EQ(dosya_oku(g / "hedef/kalsin"), "hedef");
  EXPECT_EQ(kurulu_surum(uxp), "1.0");
  EXPECT_NE(dosya_oku(ps).find(R"("versionString":"1.0")"), std::string::npos);
}

TEST_F(Kurulum, SurumKlasorleriListesi) {
  EXPECT_TRUE(surum_klasorleri(uxp).empty());
  fs::create_directories(klasor("1"));
  fs::create_directories(harici / "com.lumikarta.sarnilova_\xFF");
  fs::create_directories(harici / "Com.lumikarta.sarnilova_2");
  dosya_yaz(harici / "com.lumikarta.sarnilova_3", "");
  fs::create_directory_symlink(klasor("1"), harici / "com.lumikarta.sarnilova_4");
  fs::create_symlink(harici / "com.lumikarta.sarnilova_3", harici / "com.lumikarta.sarnilova_5");
  auto liste = surum_klasorleri(uxp);
  std::sort(liste.begin(), liste.end());
  EXPECT_EQ(liste, (std::vector<fs::path>{klasor("1"), klasor("4"), klasor("\xFF")}));

  dosya_yaz(g / "dosya", "");
  EXPECT_TRUE(surum_klasorleri(UxpKlasoru{g / "dosya", false}).empty());
}

TEST(GuvenliAd, Kurallar) {
  for (const char* ad : {"a", "a/b", "a/../b", "./a", "a//b", "a/", "a/..", "a\\..\\..\\x", "...", ".a", ""}) {
    EXPECT_TRUE(guvenli_ad_mi(ad)) << ad;
  }
  for (const char* ad : {"..", "../x", "a/../../x", "/x", "/", "./../x", "a/./../.."}) {
    EXPECT_FALSE(guvenli_ad_mi(ad)) << ad;
  }
  EXPECT_FALSE(guvenli_ad_mi(std::string_view("a\0b", 3)));
}

TEST_F(Kurulum, GuvensizAdlarReddedilir) {
  Baytlar nul = test::paket_yap(test::manifest_metni("1.0"), {{"a", "1"}, {"aXb", "x"}});
  girdiyi_bul(nul, "aXb", [&](std::size_t merkez, std::size_t yerel) {
    nul[merkez + 46 + 1] = 0;
    nul[yerel + 30 + 1] = 0;
  });
  const std::vector<Baytlar> paketler = {
      test::paket_yap(test::manifest_metni("1.0"), {{"a", "1"}, {"../x", "x"}}),
      test::paket_yap(test::manifest_metni("1.0"), {{"a", "1"}, {"a2/../../x", "x"}}),
      test::paket_yap(test::manifest_metni("1.0"), {{"a", "1"}, {"/x", "x"}}),
      test::paket_yap(test::manifest_metni("1.0"), {{"a", "1"}, {"../", ""}}),
      nul,
  };
  eski_kurulum();
  const auto once = uxp_agaci();
  for (const auto& p : paketler) {
    EXPECT_EQ(kur(p), "pakette güvensiz dosya yolu");
    EXPECT_EQ(uxp_agaci(), once) << "the installed version stays, nothing of the new one";
    EXPECT_FALSE(fs::exists(g / "UXP/Plugins/x"));
    EXPECT_FALSE(fs::exists(g / "x"));
    EXPECT_EQ(kurulu_surum(uxp), "0.1");
  }
}

TEST_F(Kurulum, ZararsizAdlarKlasorIcindeKalir) {
  const auto p = test::paket_yap(test::manifest_metni("2"), {{"a/../b", "b"},
                                                             {"./c", "c"},
                                                             {"d//e", "e"},
                                                             {"f\\..\\..\\g", "g"},
                                                             {"h", "ilk"},
                                                             {"kurulum-uygulamasi.json", "paketten"}});
  // A later entry of the same name replaces the earlier one.
  auto iki = test::zip_yap({{"manifest.json", test::manifest_metni("2")}, {"h", "ilk"}, {"x", "y"}});
  girdiyi_bul(iki, "x", [&](std::size_t merkez, std::size_t yerel) {
    iki[merkez + 46] = 'h';
    iki[yerel + 30] = 'h';
  });
  EXPECT_EQ(kur(p), "kuruldu 2");
  EXPECT_EQ(dosya_oku(klasor("2") / "b"), "b");
  EXPECT_EQ(dosya_oku(klasor("2") / "c"), "c");
  EXPECT_EQ(dosya_oku(klasor("2") / "d/e"), "e");
  EXPECT_EQ(dosya_oku(klasor("2") / "f\\..\\..\\g"), "g");
  EXPECT_EQ(dosya_oku(klasor("2") / "kurulum-uygulamasi.json"), ISARET);
  EXPECT_FALSE(fs::exists(g / "UXP/Plugins/g"));

  EXPECT_EQ(kur(iki), "kuruldu 2");
  EXPECT_EQ(dosya_oku(klasor("2") / "h"), "y");
  EXPECT_FALSE(fs::exists(klasor("2") / "b")) << "a reinstall starts from an empty folder";
}

TEST_F(Kurulum, IsaretAdindaKlasorOlursaIsaretsizKurulur) {
  const auto p = test::paket_yap(test::manifest_metni("3"), {{"kurulum-uygulamasi.json/", ""}});
  EXPECT_EQ(kur(p), "kuruldu 3");
  EXPECT_TRUE(fs::is_directory(klasor("3") / "kurulum-uygulamasi.json"));
  EXPECT_EQ(kurulu_surum(uxp), "3");
}

TEST_F(Kurulum, OkunamayanPaketVeGecersizManifestHicbirSeyeDokunmaz) {
  const std::string cop = "zip değil";
  Baytlar kesik = test::paket_yap(test::manifest_metni("1.0"), {{"a", std::string(1000, 'a')}});
  kesik.resize(kesik.size() - 30);
  const struct {
    Baytlar paket;
    std::string beklenen;
  } durumlar[] = {
      {Baytlar(cop.begin(), cop.end()), "paket okunamadı: Not a zip archive"},
      {Baytlar(), "paket okunamadı: Not a zip archive"},
      {kesik, "paket okunamadı: Not a zip archive"},
      {test::paket_yap(test::manifest_metni("1.0", "com.baska")), "paket LumiKarta eklentisi değil"},
      {test::paket_yap(test::manifest_metni("1/0")), "pakette güvensiz dosya yolu"},
      {test::paket_yap(test::manifest_metni("../..")), "pakette güvensiz dosya yolu"},
      // The system would cut the folder's name at the NUL and install into "…_1.0".
      {test::paket_yap(test::manifest_metni("1.0\\u0000x")), "eklenti klasörü açılamadı: sürüm metni NUL baytı içeriyor"},
  };
  eski_kurulum();
  const auto once = agac(g.yol());
  const std::string ps_once = dosya_oku(ps);
  for (const auto& d : durumlar) {
    EXPECT_EQ(kur(d.paket), d.beklenen);
    EXPECT_EQ(agac(g.yol()), once);
    EXPECT_EQ(dosya_oku(ps), ps_once);
  }
  EXPECT_EQ(kurulu_surum(uxp), "0.1");
}

TEST_F(Kurulum, CikarmaHatalarindaKuruluSurumKalir) {
  // A wrong CRC-32 on a stored entry, found only once the whole entry has been streamed.
  auto crc = test::paket_yap(test::manifest_metni("1.0"), {{"buyuk.bin", std::string(300000, 'z'), false}});
  girdiyi_bul(crc, "buyuk.bin", [&](std::size_t merkez, std::size_t yerel) {
    crc[merkez + 16] ^= 0x5A;
    crc[yerel + 14] ^= 0x5A;
  });
  // Damaged deflate data.
  std::string rastgele;
  for (int i = 0; i < 5000; ++i) rastgele += static_cast<char>('a' + (i * 7919 % 26));
  auto zlib = test::paket_yap(test::manifest_metni("1.0"), {{"veri.txt", rastgele}});
  girdiyi_bul(zlib, "veri.txt", [&](std::size_t merkez, std::size_t yerel) {
    const std::size_t veri = yerel + 30 + (zlib[yerel + 26] | (zlib[yerel + 27] << 8));
    const std::size_t boy = oku32(zlib, merkez + 20);
    for (std::size_t i = veri + boy / 3; i < veri + boy / 3 + 16; ++i) zlib[i] ^= 0xFF;
  });
  // An entry marked as encrypted cannot even be opened.
  auto sifreli = test::paket_yap(test::manifest_metni("1.0"), {{"a", "1"}, {"gizli", "x"}});
  girdiyi_bul(sifreli, "gizli", [&](std::size_t merkez, std::size_t yerel) {
    sifreli[merkez + 8] |= 1;
    sifreli[yerel + 6] |= 1;
  });
  const struct {
    Baytlar paket;
    std::string beklenen;  // empty: any description of the reader, with no prefix
  } durumlar[] = {
      {crc, "CRC error"},
      {sifreli, "No password provided"},
      {zlib, ""},
      {test::paket_yap(test::manifest_metni("1.0"), {{"x/", ""}, {"x", "dosya"}}),
       "dosya yazılamadı (" + yol_metni(klasor("1.0") / "x") + "): Is a directory (os error 21)"},
      {test::paket_yap(test::manifest_metni("1.0"), {{"a", "dosya"}, {"a/b", "x"}}), "Not a directory (os error 20)"},
      {test::paket_yap(test::manifest_metni("1.0"), {{"a", "dosya"}, {"a/b/", ""}}), "Not a directory (os error 20)"},
  };
  eski_kurulum();
  const auto once = uxp_agaci();
  for (const auto& d : durumlar) {
    const std::string s = kur(d.paket);
    if (d.beklenen.empty()) {
      EXPECT_FALSE(s.empty());
      EXPECT_FALSE(s.starts_with("kuruldu") || s.starts_with("paket")) << s;
    } else {
      EXPECT_EQ(s, d.beklenen);
    }
    EXPECT_EQ(uxp_agaci(), once) << s;
    EXPECT_EQ(kurulu_surum(uxp), "0.1");
  }
}

TEST_F(Kurulum, PsJsonReddedilirseHicbirSeyDegismez) {
  eski_kurulum();
  dosya_yaz(ps, "{bozuk");
  const auto once = uxp_agaci();
  const std::string s = kur(test::paket_yap(test::manifest_metni("1.0")));
  EXPECT_TRUE(s.starts_with("PS.json bozuk, dokunulmadı: ")) << s;
  EXPECT_EQ(uxp_agaci(), once);
  EXPECT_EQ(dosya_oku(ps), "{bozuk");
}

// Failures injected at each step, for an update and for a reinstall of the installed version:
// afterwards the installed version is whole, registered, and nothing else is there.
TEST_F(Kurulum, HerAdimdakiHatadaKuruluSurumTamVeKayitliKalir) {
  const auto crc_bozuk = [](const std::string& v) {
    auto p = test::paket_yap(test::manifest_metni(v), {{"a.js", "yeni"}, {"buyuk.bin", std::string(3000, 'z'), false}});
    girdiyi_bul(p, "buyuk.bin", [&](std::size_t merkez, std::size_t yerel) {
      p[merkez + 16] ^= 0x5A;
      p[yerel + 14] ^= 0x5A;
    });
    return p;
  };
  const struct {
    const char* ad;
    std::function<Baytlar(const std::string&)> paket;
    std::string beklenen;
    bool siradan_kullanici;  // run as an ordinary user, whom a read-only PS.json stops
  } hatalar[] = {
      {"CRC", crc_bozuk, "CRC error", false},
      {"güvensiz ad",
       [](const std::string& v) { return test::paket_yap(test::manifest_metni(v), {{"a.js", "yeni"}, {"../x", "x"}}); },
       "pakette güvensiz dosya yolu", false},
      {"dosya yazılamaz",
       [](const std::string& v) { return test::paket_yap(test::manifest_metni(v), {{"x/", ""}, {"x", "dosya"}}); },
       "", false},
      {"PS.json yazılamaz",
       [](const std::string& v) { return test::paket_yap(test::manifest_metni(v), {{"a.js", "yeni"}}); },
       "PS.json yazılamadı: Permission denied (os error 13)", true},
  };
  for (const std::string v : {"1.0", "0.1"}) {
    for (const auto& h : hatalar) {
      SCOPED_TRACE(std::string(h.ad) + ", sürüm " + v);
      fs::remove_all(g / "UXP");
      ASSERT_EQ(kur(test::paket_yap(test::manifest_metni("0.1"), {{"a.js", "eski"}, {"eski.js", "yalnız eskide"}})),
                "kuruldu 0.1");
      fs::permissions(ps, h.siradan_kullanici ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
      const auto once = uxp_agaci();
      const Baytlar p = h.paket(v);
      const std::string s = h.siradan_kullanici ? test::siradan_kullanicida(g.yol(), [&] { return kur(p); }) : kur(p);
      if (h.beklenen.empty()) {
        EXPECT_TRUE(s.starts_with("dosya yazılamadı (" + yol_metni(klasor(v) / "x") + "): ")) << s;
      } else {
        EXPECT_EQ(s, h.beklenen);
      }
      EXPECT_EQ(uxp_agaci(), once);
      EXPECT_EQ(kurulu_surum(uxp), "0.1");
    }
  }
}

TEST_F(Kurulum, YarimKalanlarTemizlenirKenardakiSurumGeriKonur) {
  const std::string ek = "0123456789abcdef";
  const fs::path kenar = harici / (".com.lumikarta.sarnilova.eski-" + ek + "_0.1");
  // Killed between moving the registered 0.1 aside and renaming the new one in.
  dosya_yaz(ps, R"({"plugins":[{"pluginId":"com.lumikarta.sarnilova","versionString":"0.1"}]})");
  dosya_yaz(kenar / "manifest.json", test::manifest_metni("0.1"));
  dosya_yaz(kenar / "a.js", "eski");
  // Killed while unpacking, while removing, and while rewriting PS.json and its backup.
  dosya_yaz(harici / (".com.lumikarta.sarnilova.yeni-" + ek) / "yarim.js", "yarım");
  dosya_yaz(harici / (".com.lumikarta.sarnilova.silinecek-" + ek) / "a.js", "giden");
  dosya_yaz(g / ("UXP/PluginsInfo/v1/PS.json.lumikarta-gecici-" + ek), "{");
  dosya_yaz(g / ("UXP/PluginsInfo/v1/PS.json.lumikarta-yedek.lumikarta-gecici-" + ek), "{");
  // Asides that are not the registered version's, or not whole, only go.
  dosya_yaz(harici / (".com.lumikarta.sarnilova.eski-" + ek + "_0.2") / "manifest.json", "{}");
  dosya_yaz(harici / (".com.lumikarta.sarnilova.eski-fedcba9876543210_0.1") / "a.js", "manifestsiz");
  // A version folder that a run killed while the folders changed left visible.
  fs::create_directories(harici / (".com.lumikarta.sarnilova.degisiyor-" + ek));
  dosya_yaz(klasor("0.0.9") / "manifest.json", "{}");
  // Not ours: stays.
  dosya_yaz(harici / ".baska-eklenti/x", "x");
  dosya_yaz(harici / "com.baska_1.0/manifest.json", "{}");
  dosya_yaz(g / "UXP/PluginsInfo/v1/baska.json", "{}");
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt);

  yarim_kalanlari_temizle(uxp);
  EXPECT_EQ(kurulu_surum(uxp), "0.1");
  EXPECT_EQ(agac(g / "UXP"),
            (std::vector<std::string>{"Plugins/", "Plugins/External/", "Plugins/External/.baska-eklenti/",
                                      "Plugins/External/.baska-eklenti/x", "Plugins/External/com.baska_1.0/",
                                      "Plugins/External/com.baska_1.0/manifest.json",
                                      "Plugins/External/com.lumikarta.sarnilova_0.1/",
                                      "Plugins/External/com.lumikarta.sarnilova_0.1/a.js",
                                      "Plugins/External/com.lumikarta.sarnilova_0.1/manifest.json", "PluginsInfo/",
                                      "PluginsInfo/v1/", "PluginsInfo/v1/PS.json", "PluginsInfo/v1/baska.json"}));

  // A folder already in its place is never replaced by one aside; the aside only goes.
  dosya_yaz(kenar / "manifest.json", "{}");
  yarim_kalanlari_temizle(uxp);
  EXPECT_FALSE(fs::exists(kenar));
  EXPECT_EQ(dosya_oku(klasor("0.1") / "a.js"), "eski");

  // Without a run known to have been killed while the folders changed, or while PS.json names
  // no installed folder, no version folder is taken for a leftover.
  dosya_yaz(klasor("0.0.9") / "manifest.json", "{}");
  yarim_kalanlari_temizle(uxp);
  EXPECT_EQ(surum_klasorleri(uxp).size(), 2u);
  fs::create_directories(harici / (".com.lumikarta.sarnilova.degisiyor-" + ek));
  dosya_yaz(ps, R"({"plugins":[{"pluginId":"com.lumikarta.sarnilova","versionString":"0.3"}]})");
  yarim_kalanlari_temizle(uxp);
  EXPECT_EQ(surum_klasorleri(uxp).size(), 2u);
  EXPECT_FALSE(fs::exists(harici / (".com.lumikarta.sarnilova.degisiyor-" + ek)));

  // The next installation clears them too.
  dosya_yaz(harici / (".com.lumikarta.sarnilova.yeni-" + ek) / "yarim.js", "yarım");
  EXPECT_EQ(kur(test::paket_yap(test::manifest_metni("1.0"))), "kuruldu 1.0");
  EXPECT_FALSE(fs::exists(harici / (".com.lumikarta.sarnilova.yeni-" + ek)));
}

// Packages that cost far more than their size, made by hand: the sum of what their entries
// declare is over the limit, and nothing on disk changes.
TEST_F(Kurulum, BombalarDiskeDokunmadanReddedilir) {
  const test::Akis manifest = test::metin_akisi(test::manifest_metni("9.9"));
  const std::uint64_t m = manifest.boy;
  std::vector<test::HamGirdi> ortusen = {{"manifest.json", manifest}, {"v0", test::tekrar_akisi(0, 40)}};
  for (std::size_t i = 1; i < 15; ++i) ortusen.push_back({.ad = "v" + std::to_string(i), .akis = {}, .ortak = 1});
  const struct {
    const char* ad;
    Baytlar paket;
    std::uint64_t toplam;
  } durumlar[] = {
      {"sifirlar", test::ham_zip({{"manifest.json", manifest}, {"sifir.bin", test::tekrar_akisi(0, 600)}}),
       m + (600ull << 20)},
      // Fifteen records over one 40 MiB stream.
      {"ortusen", test::ham_zip(ortusen), m + 15 * (40ull << 20)},
      {"buyuk_beyan",
       test::ham_zip({{"manifest.json", manifest},
                      {"a", test::metin_akisi("x"), 0xFFFFFFFEull},
                      {"b", test::metin_akisi("y"), 0xFFFFFFFEull}}),
       m + 2 * 0xFFFFFFFEull},
  };
  eski_kurulum();
  const auto once = test::agac(g.yol());
  for (const auto& d : durumlar) {
    EXPECT_LT(d.paket.size(), 1u << 20) << d.ad;
    EXPECT_EQ(kur(d.paket), "paket çok büyük: açılınca " + std::to_string(d.toplam) + " bayt") << d.ad;
    EXPECT_EQ(test::agac(g.yol()), once) << d.ad;
  }
}

TEST_F(Kurulum, AcilmisBoyutSiniri) {
  const test::Akis manifest = test::metin_akisi(test::manifest_metni("9.9"));
  // An entry that declares more than it holds: only the declared sizes count for the limit.
  const auto paket = [&](std::uint64_t toplam) {
    return test::ham_zip({{"manifest.json", manifest}, {"a.bin", test::metin_akisi("x"), toplam - manifest.boy}});
  };
  EXPECT_EQ(kur(paket(ACILMIS_SINIRI)), "kuruldu 9.9");
  EXPECT_EQ(dosya_oku(klasor("9.9") / "a.bin"), "x");
  EXPECT_EQ(kur(paket(ACILMIS_SINIRI + 1)), "paket çok büyük: açılınca 536870913 bayt");
  EXPECT_EQ(kurulu_surum(uxp), "9.9");
}

TEST_F(Kurulum, BeyanindanFazlaAcilanGirdiCrcHatasidir) {
  const test::Akis manifest = test::metin_akisi(test::manifest_metni("9.9"));
  eski_kurulum();
  const auto once = uxp_agaci();
  // 64 MiB of zeros under a header that says 1000 bytes.
  EXPECT_EQ(kur(test::ham_zip({{"manifest.json", manifest}, {"yalan.bin", test::tekrar_akisi(0, 64), 1000}})),
            "CRC error");
  EXPECT_EQ(uxp_agaci(), once);
}

// The names are read from the central directory as stored, wherever its end record lies: a
// NUL in one is found behind trailing bytes and behind zip64 end records.
TEST_F(Kurulum, NulluAdHerYerdeBulunur) {
  const test::Akis manifest = test::metin_akisi(test::manifest_metni("2.0"));
  const test::Akis x = test::metin_akisi("x");
  const std::string nullu("a\0b", 3);
  const struct {
    const char* ad;
    std::vector<test::HamGirdi> girdiler;
    test::HamZipAyari ayar;
  } durumlar[] = {
      {"sondaki_bayt", {{"manifest.json", manifest}, {nullu, x}}, {.sondaki = std::string(1, '\0')}},
      {"sondaki_cop", {{"manifest.json", manifest}, {nullu, x}}, {.sondaki = std::string(3000, 'z')}},
      {"zip64", {{"manifest.json", manifest}, {nullu, x}}, {.zip64 = true}},
      {"zip64_sondaki", {{"manifest.json", manifest}, {nullu, x}}, {.zip64 = true, .sondaki = "PK\x05\x06"}},
  };
  for (const auto& d : durumlar) {
    eski_kurulum();
    const auto once = uxp_agaci();
    EXPECT_EQ(kur(test::ham_zip(d.girdiler, d.ayar)), "pakette güvensiz dosya yolu") << d.ad;
    EXPECT_EQ(uxp_agaci(), once) << d.ad;

    // The same archive with a harmless name installs: the reader opens it and the names are found.
    auto zararsiz = d.girdiler;
    zararsiz[1].ad = "ab";
    EXPECT_EQ(kur(test::ham_zip(zararsiz, d.ayar)), "kuruldu 2.0") << d.ad;
    EXPECT_EQ(dosya_oku(klasor("2.0") / "ab"), "x") << d.ad;
  }
}

// A UTF-8 name field renames its entry for the reader; the names read by hand follow it, so such
// a package is neither refused nor checked under the header's name. A field whose text the
// reader does not take (a NUL in it) changes nothing.
TEST_F(Kurulum, Utf8AdAlaniOkuyucuyaUyar) {
  const test::Akis manifest = test::metin_akisi(test::manifest_metni("2.0"));
  const std::string nullu("a\0b", 3);
  EXPECT_EQ(kur(test::ham_zip({{"manifest.json", manifest},
                               {.ad = "ab", .akis = test::metin_akisi("1"), .ek = test::utf8_ad_alani("ab", "çb")},
                               {.ad = "cd", .akis = test::metin_akisi("2"), .ek = test::utf8_ad_alani("cd", nullu)}})),
            "kuruldu 2.0");
  EXPECT_EQ(agac(klasor("2.0")), (std::vector<std::string>{"cd", "kurulum-uygulamasi.json", "manifest.json", "çb"}));
}

// When the names cannot be read the way the reader read the archive, the package is refused
// rather than installed without the rule on names.
TEST_F(Kurulum, AdlarOkunamazsaPaketReddedilir) {
  Baytlar p = test::ham_zip({{"manifest.json", test::metin_akisi(test::manifest_metni("2.0"))},
                             {"a", test::metin_akisi("x")}});
  // A second end record after the real one, naming one entry fewer of the same directory.
  Baytlar sahte(p.end() - 22, p.end());
  sahte[8] = sahte[10] = 1;
  p.insert(p.end(), sahte.begin(), sahte.end());
  eski_kurulum();
  const auto once = test::agac(g.yol());
  EXPECT_EQ(kur(p), "paket okunamadı: Zip archive inconsistent");
  EXPECT_EQ(test::agac(g.yol()), once);
}

TEST_F(Kurulum, EklentiKlasoruAcilamazsa) {
  dosya_yaz(harici, "External bir dosya");
  EXPECT_EQ(kur(test::paket_yap(test::manifest_metni("1.0"))),
            "eklenti klasörü açılamadı: Not a directory (os error 20)");
  EXPECT_EQ(dosya_oku(harici), "External bir dosya");
  EXPECT_FALSE(fs::exists(ps));
}

TEST_F(Kurulum, SilinemeyenEskiSurumKurulumuDurdurmazSonrakiKurulumTemizler) {
  eski_kurulum();
  test::Silinemez kilit(klasor("0.2") / "alt");
  if (!kilit.tamam()) GTEST_SKIP() << "no way to make a file undeletable here";
  EXPECT_EQ(kur(test::paket_yap(test::manifest_metni("1.0"))), "kuruldu 1.0");
  EXPECT_EQ(kurulu_surum(uxp), "1.0");
  // 0.2 is gone from the version folders; what could not be removed waits out of sight.
  EXPECT_EQ(surum_klasorleri(uxp), std::vector<fs::path>{klasor("1.0")});
  std::vector<fs::path> gizliler;
  for (const auto& e : fs::directory_iterator(harici)) {
    if (e.path().filename().string().starts_with(".com.lumikarta.sarnilova.")) gizliler.push_back(e.path());
  }
  ASSERT_EQ(gizliler.size(), 1u);
  EXPECT_TRUE(fs::exists(gizliler[0] / "alt/kilitli"));

  kilit.tasindi(gizliler[0] / "alt");
  kilit.birak();
  EXPECT_EQ(kur(test::paket_yap(test::manifest_metni("1.1"))), "kuruldu 1.1");
  EXPECT_EQ(agac(harici), (std::vector<std::string>{"com.lumikarta.sarnilova_1.1/",
                                                    "com.lumikarta.sarnilova_1.1/kurulum-uygulamasi.json",
                                                    "com.lumikarta.sarnilova_1.1/manifest.json"}));
}

}  // namespace
}  // namespace lk
