// Downloading a package: the address rule, the size cap, the digest and the manifest version.
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "cekirdek/surum.hpp"
#include "destek/zip_yap.hpp"
#include "paket/ozet.hpp"
#include "sunucu_fiksturu.hpp"

namespace lk::test {
namespace {

using ::testing::StartsWith;

// indir wraps paket_indir with this server's settings, filling in the request's version, address
// and optional digest.
class PaketIndir : public SunucuTesti {
 protected:
  Sonuc<Baytlar> indir(const std::string& surum, const std::string& adres,
                       std::optional<std::string> sha256 = std::nullopt) {
    return paket_indir({.surum = surum, .adres = adres, .sha256 = std::move(sha256)}, ayarlar());
  }
};

// The same address is fetched twice, once with a matching digest and once with none; both must
// give the published bytes unchanged.
TEST_F(PaketIndir, ReturnsTheCheckedBytes) {
  const Baytlar paket = paket_yap(manifest_metni("1.3.0"), {{"index.js", "// eklenti"}});
  const std::string adres = paket_yayinla("sarni-1.3.0.ccx", paket);

  const auto ozetli = indir("1.3.0", adres, sha256_hex(paket));
  ASSERT_TRUE(ozetli) << ozetli.error();
  EXPECT_EQ(*ozetli, paket);

  const auto ozetsiz = indir("1.3.0", adres);
  ASSERT_TRUE(ozetsiz) << ozetsiz.error();
  EXPECT_EQ(*ozetsiz, paket);
}

// Four wrong digests must all give the same sha256 error: uppercase, a trailing space, 64 zeros
// and the empty text, so no normalising is applied before comparing.
TEST_F(PaketIndir, DigestMustMatchByteForByte) {
  const Baytlar paket = paket_yap(manifest_metni("1.3.0"));
  const std::string adres = paket_yayinla("p.ccx", paket);
  std::string buyuk = sha256_hex(paket);
  for (char& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A digest made only of digits would be unchanged by toupper, which would make the first case a
  // correct digest.
  ASSERT_NE(buyuk, sha256_hex(paket)) << "the digest needs a letter for this test";

  for (const std::string& yanlis : {buyuk, sha256_hex(paket) + " ", std::string(64, '0'), std::string()}) {
    const auto d = indir("1.3.0", adres, yanlis);
    ASSERT_FALSE(d) << yanlis;
    EXPECT_EQ(d.error(), "paket doğrulanamadı (sha256 tutmuyor)");
  }
}

// "1.2" and "1.2.0" must match as text, not as versions; the message puts the manifest's version
// first.
TEST_F(PaketIndir, ManifestVersionMustEqualTheServersTextually) {
  const std::string adres = paket_yayinla("p.ccx", paket_yap(manifest_metni("1.2.0")));
  const auto d = indir("1.2", adres);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error(), "paket sürümü uyuşmuyor (1.2.0 \u2260 1.2)");
}

TEST_F(PaketIndir, VersionsInTheMessageCarryNoNul) {
  const std::string adres = paket_yayinla("p.ccx", paket_yap(manifest_metni("1\\u0000x")));
  const auto d = indir(std::string("1\0", 2), adres);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error(), "paket sürümü uyuşmuyor (1\uFFFDx \u2260 1\uFFFD)");
}

// Errors from reading the manifest come back unchanged: another plugin id, a manifest inside a
// subfolder, and non-zip bytes whose error must equal what paket_surumu gives for them.
TEST_F(PaketIndir, ManifestFailuresPassThroughUnchanged) {
  EXPECT_EQ(indir("1", paket_yayinla("a.ccx", paket_yap(manifest_metni("1", "com.baska.eklenti")))).error(),
            "paket LumiKarta eklentisi değil");
  EXPECT_EQ(indir("1", paket_yayinla("b.ccx", zip_yap({{"x/manifest.json", manifest_metni("1")}}))).error(),
            "pakette manifest.json yok");
  const Baytlar zip_degil = {'m', 'e', 'r', 'h', 'a', 'b', 'a'};
  EXPECT_EQ(indir("1", paket_yayinla("c.ccx", zip_degil)).error(), paket_surumu(zip_degil).error());
  EXPECT_THAT(paket_surumu(zip_degil).error(), StartsWith("paket okunamadı: "));
}

class IzinsizAdres : public PaketIndir, public ::testing::WithParamInterface<const char*> {};

// Each address breaks the rule on prefix or name; the server log must stay empty, so the refusal
// comes before any connection.
TEST_P(IzinsizAdres, IsRefusedWithoutAnyConnection) {
  const std::string port = std::to_string(sunucu.port());
  const std::string onek = indirme_adresi("");
  // Any connection, even one that ends in 404, would show in the server's log.
  const std::map<std::string, std::string> adresler = {
      {"buyuk_uzanti", onek + "p.CCX"},
      {"baska_sunucu", "https://localhost:" + port + INDIRME_YOLU + "p.ccx"},
      {"iki_nokta", onek + "../indir/p.ccx"},
      {"iki_nokta_adda", onek + "p..ccx"},
      {"yalniz_onek", onek},
      {"duz_http", "http://127.0.0.1:" + port + INDIRME_YOLU + "p.ccx"},
      {"baska_klasor", sunucu.adres("/landing-assets/p.ccx")},
      {"bos", ""},
      {"uzanti_sonda_degil", onek + "p.ccx?x=1"},
      // The client would ask for the text up to the NUL, ".../indir/gizli".
      {"nul", onek + std::string("gizli\0.ccx", 10)},
      {"satir_sonu", onek + "p\n.ccx"},
      {"satir_basi", onek + "p\r.ccx"},
      {"sekme", onek + "p\t.ccx"},
      {"denetim", onek + "p\x01.ccx"},
      {"del", onek + "p\x7F.ccx"},
  };
  // at throws for a parameter missing from the map, so the two lists cannot drift apart silently.
  const std::string& adres = adresler.at(GetParam());

  const auto d = indir("1", adres);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error(), "izin verilmeyen indirme adresi");
  EXPECT_TRUE(sunucu.kayit().empty()) << "a connection was made";
}

INSTANTIATE_TEST_SUITE_P(Tablo, IzinsizAdres,
                         ::testing::Values("buyuk_uzanti", "baska_sunucu", "iki_nokta", "iki_nokta_adda",
                                           "yalniz_onek", "duz_http", "baska_klasor", "bos", "uzanti_sonda_degil",
                                           "nul", "satir_sonu", "satir_basi", "sekme", "denetim", "del"));

// A package of exactly `boy` bytes: a manifest and a stored filler entry of the right length.
Baytlar tam_boyda_paket(std::size_t boy, const std::string& surum) {
  // The filler entry is stored, so each byte of it should add one byte to the archive; the check
  // below catches it if not.
  const auto yap = [&](std::size_t dolgu) {
    return paket_yap(manifest_metni(surum), {{"dolgu.bin", std::string(dolgu, 'd'), false}});
  };
  // The size with an empty filler is the fixed overhead: with an overhead of 400 and boy
  // 31,457,280 the filler is 31,456,880 bytes. boy must be at least the overhead, since the
  // subtraction is unsigned.
  const std::size_t ek = yap(0).size();
  Baytlar paket = yap(boy - ek);
  // Throws rather than let a test run on a package of the wrong size.
  if (paket.size() != boy) throw std::runtime_error("the filler did not give the size asked for");
  return paket;
}

// PAKET_SINIRI must be 30 × 1,048,576 = 31,457,280 bytes; that size passes with a matching digest,
// and one byte more fails with the size error even though its digest matches too.
TEST_F(PaketIndir, ThirtyMebibytesPassAndOneByteMoreDoesNot) {
  const Baytlar tam = tam_boyda_paket(PAKET_SINIRI, "2.0.0");
  ASSERT_EQ(tam.size(), 31'457'280u);
  const auto d = indir("2.0.0", paket_yayinla("tam.ccx", tam), sha256_hex(tam));
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->size(), PAKET_SINIRI);

  const Baytlar fazla = tam_boyda_paket(PAKET_SINIRI + 1, "2.0.0");
  const auto f = indir("2.0.0", paket_yayinla("fazla.ccx", fazla), sha256_hex(fazla));
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), "paket beklenenden büyük");
}

// An endless body must end with the size error, not with the time limit.
TEST_F(PaketIndir, EndlessBodyStopsAtTheCap) {
  sunucu.yol(std::string(INDIRME_YOLU) + "sonsuz.ccx", {{"sonsuz", true}});
  const auto d = indir("1", indirme_adresi("sonsuz.ccx"));
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error(), "paket beklenenden büyük");
}

// The data segment of this process now, in bytes (VmData of /proc/self/status).
std::uint64_t veri_boyu() {
  // Finds a line like "VmData:   12345 kB"; stoull skips the spaces after the 7-character label
  // and stops at " kB", and the kibibytes become bytes. Returns 0 if there is no such line.
  std::ifstream f("/proc/self/status");
  for (std::string satir; std::getline(f, satir);) {
    if (satir.starts_with("VmData:")) return std::stoull(satir.substr(7)) * 1024;
  }
  return 0;
}

// In a child process: downloads `adres` under a data limit with room for the connection and
// the handshake, not for the 30 MiB the answer announces; exits 0 when that gave the body
// failure for want of memory.
[[noreturn]] void bellek_yetmeden_indir(const std::string& adres, const GuncellemeAyarlari& ayar) {
  // Soft limit is the current data size plus 16 << 20 = 16,777,216 bytes, well under the
  // 31,457,280-byte body; the hard limit is left unlimited. Exit code 2 means the limit could not
  // be set.
  const rlimit sinir{veri_boyu() + (16u << 20), RLIM_INFINITY};
  if (::setrlimit(RLIMIT_DATA, &sinir) != 0) std::_Exit(2);
  const auto d = paket_indir({.surum = "2.0.0", .adres = adres, .sha256 = std::nullopt}, ayar);
  // Only this exact text counts; a successful download or any other error is printed to stderr and
  // the child exits with 1.
  const bool dogru = !d && d.error() == "indirme yarıda kaldı: Cannot allocate memory (os error 12)";
  if (!dogru) std::fprintf(stderr, "%s\n", d ? "downloaded" : d.error().c_str());
  // _Exit ends the child at once, without destructors or atexit handlers.
  std::_Exit(dogru ? 0 : 1);
}

// A body that memory cannot hold stops the transfer from inside the client's callback and
// becomes a body failure; no exception unwinds through the library (that would abort).
TEST_F(PaketIndir, ABodyThatMemoryCannotHoldIsABodyFailure) {
  const Baytlar tam = tam_boyda_paket(PAKET_SINIRI, "2.0.0");
  const std::string adres = paket_yayinla("tam.ccx", tam);
  // Without VmData the child's limit would be 16 MiB in total, so the test requires that it was
  // read.
  ASSERT_GT(veri_boyu(), 0u) << "no VmData in /proc/self/status";
  // EXPECT_EXIT runs this in a child process, so the lowered data limit never applies to the test
  // runner.
  EXPECT_EXIT(bellek_yetmeden_indir(adres, ayarlar()), ::testing::ExitedWithCode(0), "");
}

TEST_F(PaketIndir, FailuresOfTheRequestAndOfTheBody) {
  // A 404 with a body: the error must name the full address and the code.
  sunucu.yol(std::string(INDIRME_YOLU) + "yok.ccx", {{"durum", 404}, {"govde", "yok"}});
  const auto yok = indir("1", indirme_adresi("yok.ccx"));
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), "indirilemedi: " + indirme_adresi("yok.ccx") + ": status code 404");

  // A 100,000-byte body that is cut off must give the body-failure prefix.
  sunucu.yol(std::string(INDIRME_YOLU) + "kesik.ccx", {{"govde_boyu", 100000}, {"kes", true}});
  const auto kesik = indir("1", indirme_adresi("kesik.ccx"));
  ASSERT_FALSE(kesik);
  EXPECT_THAT(kesik.error(), StartsWith("indirme yarıda kaldı: "));
}

// Only the requested address is checked against the rule: the redirect target /depo/paket is
// outside the download prefix and has no .ccx ending, yet its bytes must be accepted.
TEST_F(PaketIndir, RedirectsAfterTheAddressRuleAreTheClientsBusiness) {
  // The rule applies to the address asked for; the package may then come from elsewhere.
  const Baytlar paket = paket_yap(manifest_metni("1.4"));
  const std::string dosya = (klasor / "p").string();
  dosya_yaz(dosya, metin(paket));
  sunucu.yol("/depo/paket", {{"govde_dosyasi", dosya}});
  sunucu.yol(std::string(INDIRME_YOLU) + "p.ccx", {{"yonlendir", sunucu.adres("/depo/paket")}});
  const auto d = indir("1.4", indirme_adresi("p.ccx"));
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(*d, paket);
}

}  // namespace
}  // namespace lk::test
