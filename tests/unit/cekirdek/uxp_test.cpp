#include "cekirdek/uxp.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "destek/gecici_klasor.hpp"
#include "destek/siradan_kullanici.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace {

namespace fs = std::filesystem;
using test::dosya_oku;
using test::dosya_yaz;

std::string kayit(const std::string& v) {
  return R"({"hostMinVersion":"24.0.0","name":"LumiKarta Sarni","path":"$localPlugins/External/com.lumikarta.sarnilova_)" +
         v + R"(","pluginId":"com.lumikarta.sarnilova","status":"enabled","type":"uxp","versionString":")" + v +
         R"("})";
}

class Uxp : public ::testing::Test {
 protected:
  test::GeciciKlasor g;
  UxpKlasoru uxp{g / "UXP", false};
  fs::path ps = g / "UXP/PluginsInfo/v1/PS.json";
  fs::path yedek = g / "UXP/PluginsInfo/v1/PS.json.lumikarta-yedek";

  // Names of what a folder holds, so a left-over temporary file shows up.
  static std::vector<std::string> icerik(const fs::path& klasor) {
    std::vector<std::string> adlar;
    for (const auto& e : fs::directory_iterator(klasor)) adlar.push_back(e.path().filename().string());
    std::sort(adlar.begin(), adlar.end());
    return adlar;
  }
  std::string hata_metni(std::optional<std::string_view> v) {
    auto s = ps_json_guncelle(uxp, v);
    return s ? std::string("başarılı") : s.error();
  }
};

TEST(UxpKlasoru, HomeDanKurulur) {
  const char* eski = std::getenv("HOME");
  const std::string sakla = eski ? eski : "";
  ::setenv("HOME", "/ev/kişi", 1);
  auto u = uxp_klasoru();
  ASSERT_TRUE(u);
  EXPECT_EQ(u->yol, fs::path("/ev/kişi/Library/Application Support/Adobe/UXP"));
  EXPECT_FALSE(u->ters_bolu);
  EXPECT_EQ(ps_json_yolu(*u), fs::path("/ev/kişi/Library/Application Support/Adobe/UXP/PluginsInfo/v1/PS.json"));
  EXPECT_EQ(harici_klasoru(*u), fs::path("/ev/kişi/Library/Application Support/Adobe/UXP/Plugins/External"));
  EXPECT_EQ(eklenti_klasoru(*u, " 1.0 ").filename(), "com.lumikarta.sarnilova_ 1.0 ");
  EXPECT_EQ(eklenti_klasoru(*u, "").filename(), "com.lumikarta.sarnilova_");

  ::setenv("HOME", "/ev/\xFF", 1);
  EXPECT_EQ(uxp_klasoru().error(), "HOME bulunamadı");
  // Relative to whatever the working folder is: as good as none.
  for (const char* goreli : {"ev/kisi", ".", "./ev"}) {
    ::setenv("HOME", goreli, 1);
    EXPECT_EQ(uxp_klasoru().error(), "HOME bulunamadı") << goreli;
  }
  ::setenv("HOME", "", 1);
  ASSERT_TRUE(uxp_klasoru());
  EXPECT_EQ(uxp_klasoru()->yol, fs::path("Library/Application Support/Adobe/UXP"));
  ::unsetenv("HOME");
  EXPECT_EQ(uxp_klasoru().error(), "HOME bulunamadı");
  if (eski) ::setenv("HOME", sakla.c_str(), 1);
}

TEST_F(Uxp, OkumaBicimleri) {
  const std::string taze = R"({"plugins":[]})";
  const struct {
    std::string icerik;
    std::string beklenen;  // the document written back compactly, or the error text
  } durumlar[] = {
      {"", taze},
      {" \r\n\t", taze},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", taze},
      {"\xEF\xBB\xBF \xE3\x80\x80\xC2\xA0\n", taze},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{\"plugins\":[1]}", R"({"plugins":[1]})"},
      {"null", "null"},
      {"{}", "{}"},
      {R"({"plugins":null,"x":1})", R"({"plugins":null,"x":1})"},
      {R"({"plugins":{}})", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {R"({"plugins":"a"})", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {R"({"plugins":3})", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {R"({"plugins":false})", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {"[]", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {R"("metin")", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {"12", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {"true", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {"{\"plugins\":[\"\xFF\"]}", "PS.json okunamadı: stream did not contain valid UTF-8"},
  };
  for (const auto& d : durumlar) {
    dosya_yaz(ps, d.icerik);
    auto belge = ps_json_oku(ps);
    EXPECT_EQ(belge ? ps_json_metni(*belge) : belge.error(), d.beklenen) << d.icerik;
  }
}

TEST_F(Uxp, OkunamayanVeBozukDosyalar) {
  // Absent, or unreachable through a dangling link: a fresh document.
  EXPECT_EQ(ps_json_metni(*ps_json_oku(ps)), R"({"plugins":[]})");
  fs::create_directories(ps.parent_path());
  fs::create_symlink("yok/PS.json", ps);
  EXPECT_EQ(ps_json_metni(*ps_json_oku(ps)), R"({"plugins":[]})");
  fs::remove(ps);

  fs::create_directory(ps);
  EXPECT_EQ(ps_json_oku(ps).error(), "PS.json okunamadı: Is a directory (os error 21)");
  fs::remove(ps);

  for (const std::string& metin : {std::string(R"({"plugins":[)"), std::string("{} {}"), std::string(100000, '[')}) {
    dosya_yaz(ps, metin);
    auto s = ps_json_oku(ps);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().starts_with("PS.json bozuk, dokunulmadı: ")) << s.error();
    EXPECT_GT(s.error().size(), std::string("PS.json bozuk, dokunulmadı: ").size());
  }
  // A byte-order mark after white space is no longer the start of the text.
  dosya_yaz(ps, " \xEF\xBB\xBF{}");
  EXPECT_TRUE(ps_json_oku(ps).error().starts_with("PS.json bozuk, dokunulmadı: "));
}

TEST_F(Uxp, YazilanBicimTamOlarak) {
  // Sorted keys at every depth, no white space, only the escapes JSON needs, numbers kept.
  dosya_yaz(ps,
            "\xEF\xBB\xBF{ \"zeta\" : {\"b\": [ {\"y\":1, \"x\":2} ], \"a\": null},\n"
            "  \"plugins\" : [ {\"pluginId\":\"baska\", \"a\": true, \"\xC3\xA7\":1, \"Z\":0} ],\n"
            "  \"dizgi\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0001\\u001F\\u007f\\u00e7\\ud83d\\ude00\",\n"
            "  \"sayilar\": [0, -1, 9223372036854775807, -9223372036854775808, 18446744073709551615,\n"
            "                18446744073709551616, 1.0, 1.5, 1e3, 2.5E-3, -0.0],\n"
            "  \"iki\": 1, \"iki\": 2\n}\n");
  ASSERT_EQ(hata_metni(std::nullopt), "başarılı");
  EXPECT_EQ(dosya_oku(ps),
            "{\"dizgi\":\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\xC3\xA7\xF0\x9F\x98\x80\","
            "\"iki\":2,"
            "\"plugins\":[{\"Z\":0,\"a\":true,\"pluginId\":\"baska\",\"\xC3\xA7\":1}],"
            "\"sayilar\":[0,-1,9223372036854775807,-9223372036854775808,18446744073709551615,"
            "1.8446744073709552e+19,1.0,1.5,1000.0,0.0025,-0.0],"
            "\"zeta\":{\"a\":null,\"b\":[{\"x\":2,\"y\":1}]}}");
}

TEST_F(Uxp, KayitYokkenYeniDosya) {
  ASSERT_EQ(hata_metni("0.8.5"), "başarılı");
  EXPECT_EQ(dosya_oku(ps), R"({"plugins":[)" + kayit("0.8.5") + "]}");
  EXPECT_FALSE(fs::exists(yedek));
  EXPECT_EQ(icerik(ps.parent_path()), std::vector<std::string>{"PS.json"});

  fs::remove(ps);
  ASSERT_EQ(hata_metni(std::nullopt), "başarılı");
  EXPECT_EQ(dosya_oku(ps), R"({"plugins":[]})");
}

TEST_F(Uxp, YabancilarKalirEskiKayitlarGider) {
  const std::string eski =
      R"({"plugins":[{"pluginId":"a.b","versionString":"1"},{"pluginId":"com.lumikarta.sarnilova","versionString":"0.1"},)"
      R"("metin",{"pluginId":7},{"pluginId":"com.lumikarta.sarnilova","versionString":"0.2"},{"x":1}],"hostKey":{"k":[1,2]}})";
  dosya_yaz(ps, eski);
  ASSERT_EQ(hata_metni(" 0.9 "), "başarılı");
  EXPECT_EQ(dosya_oku(ps), R"({"hostKey":{"k":[1,2]},"plugins":[{"pluginId":"a.b","versionString":"1"},"metin",)"
                           R"({"pluginId":7},{"x":1},)" + kayit(" 0.9 ") + "]}");
  EXPECT_EQ(dosya_oku(yedek), eski);

  // The second rewrite backs up what the first one wrote.
  const std::string birinci = dosya_oku(ps);
  ASSERT_EQ(hata_metni(std::nullopt), "başarılı");
  EXPECT_EQ(dosya_oku(yedek), birinci);
  EXPECT_EQ(dosya_oku(ps), R"({"hostKey":{"k":[1,2]},"plugins":[{"pluginId":"a.b","versionString":"1"},"metin",)"
                           R"({"pluginId":7},{"x":1}]})");
}

TEST_F(Uxp, NullBelgeNesneOlur) {
  dosya_yaz(ps, "null");
  ASSERT_EQ(hata_metni("1"), "başarılı");
  EXPECT_EQ(dosya_oku(ps), R"({"plugins":[)" + kayit("1") + "]}");
}

TEST_F(Uxp, TersBoluYolda) {
  uxp.ters_bolu = true;
  ASSERT_EQ(hata_metni("2.0"), "başarılı");
  EXPECT_NE(dosya_oku(ps).find(R"("path":"$localPlugins\\External\\com.lumikarta.sarnilova_2.0")"), std::string::npos);
}

TEST_F(Uxp, ReddedilenDosyayaVeYedegeDokunulmaz) {
  const struct {
    std::string icerik, beklenen;
  } durumlar[] = {
      {"[1]", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {R"({"plugins":{"a":1}})", "PS.json beklenmeyen biçimde, dokunulmadı"},
      {R"({"plugins":[})", "PS.json bozuk, dokunulmadı: "},
  };
  dosya_yaz(yedek, "eski yedek");
  for (const auto& d : durumlar) {
    dosya_yaz(ps, d.icerik);
    const auto once = fs::last_write_time(ps);
    for (std::optional<std::string_view> v : {std::optional<std::string_view>("1.0"), std::optional<std::string_view>()}) {
      const std::string s = hata_metni(v);
      EXPECT_TRUE(s.starts_with(d.beklenen)) << s;
      EXPECT_EQ(dosya_oku(ps), d.icerik);
      EXPECT_EQ(fs::last_write_time(ps), once);
      EXPECT_EQ(dosya_oku(yedek), "eski yedek");
    }
  }
  EXPECT_EQ(icerik(ps.parent_path()), (std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"}));
}

// The parser would stop at a NUL and take the head for the whole file; the next rewrite would
// then drop the tail. Such a file is refused like any broken one and stays byte for byte.
TEST_F(Uxp, NulBaytliDosyaBozukSayilir) {
  using namespace std::string_literals;
  const struct {
    std::string icerik, beklenen;
  } durumlar[] = {
      {"{\"plugins\":[]}\0"s, "PS.json bozuk, dokunulmadı: syntax error at byte 15: NUL byte in the text"},
      {"{\"plugins\":[]}\0{\"host\":[1,2]}"s,
       "PS.json bozuk, dokunulmadı: syntax error at byte 15: NUL byte in the text"},
      {"{\"plugins\":\0[]}"s, "PS.json bozuk, dokunulmadı: syntax error at byte 12: NUL byte in the text"},
      {"{\"plugins\":[],\"a\":\"x\0y\"}"s,
       "PS.json bozuk, dokunulmadı: syntax error at byte 21: NUL byte in the text"},
      {"\xEF\xBB\xBF{\"plugins\":[]}\0"s,
       "PS.json bozuk, dokunulmadı: syntax error at byte 15: NUL byte in the text"},
      {"\0"s, "PS.json bozuk, dokunulmadı: syntax error at byte 1: NUL byte in the text"},
  };
  for (const auto& d : durumlar) {
    dosya_yaz(ps, d.icerik);
    for (std::optional<std::string_view> v : {std::optional<std::string_view>("1.0"), std::optional<std::string_view>()}) {
      EXPECT_EQ(hata_metni(v), d.beklenen);
      EXPECT_EQ(dosya_oku(ps), d.icerik);
      EXPECT_FALSE(fs::exists(yedek));
    }
    EXPECT_EQ(kurulu_surum(uxp), std::nullopt);
  }
}

// A registry that is no regular file is refused at once: a FIFO is never waited on, a device
// never drained, and neither the file nor a backup is touched.
TEST_F(Uxp, DuzenliOlmayanDosyaHemenReddedilir) {
  fs::create_directories(ps.parent_path());
  ASSERT_EQ(::mkfifo(ps.c_str(), 0644), 0);
  auto okuma = std::async(std::launch::async, [&] { return hata_metni("1.0"); });
  if (okuma.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Release the reader so the test can end.
    const int yazici = ::open(ps.c_str(), O_WRONLY | O_NONBLOCK);
    if (yazici >= 0) ::close(yazici);
    FAIL() << "the reader waited on the FIFO";
  }
  EXPECT_EQ(okuma.get(), "PS.json okunamadı: düzenli dosya değil (adlandırılmış boru)");
  EXPECT_TRUE(fs::is_fifo(ps));
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt);
  fs::remove(ps);

  fs::create_symlink("/dev/zero", ps);
  EXPECT_EQ(hata_metni("1.0"), "PS.json okunamadı: düzenli dosya değil (aygıt)");
  EXPECT_EQ(hata_metni(std::nullopt), "PS.json okunamadı: düzenli dosya değil (aygıt)");
  EXPECT_EQ(fs::read_symlink(ps), "/dev/zero");
  EXPECT_FALSE(fs::exists(yedek));
}

TEST_F(Uxp, PsJson64MiBaKadarOkunur) {
  // 64 MiB exactly: a document and blanks, read whole.
  dosya_yaz(ps, R"({"plugins":[]})" + std::string(PS_JSON_SINIRI - 14, ' '));
  ASSERT_EQ(fs::file_size(ps), PS_JSON_SINIRI);
  ASSERT_TRUE(ps_json_oku(ps));
  // One byte more, even as a hole that costs no disk: refused before it is read.
  fs::resize_file(ps, PS_JSON_SINIRI + 1);
  EXPECT_EQ(hata_metni("1.0"), "PS.json okunamadı: dosya 64 MiB sınırını aşıyor");
  EXPECT_EQ(fs::file_size(ps), PS_JSON_SINIRI + 1);
  EXPECT_FALSE(fs::exists(yedek));
}

// The parser quotes the bytes it stopped at, which may be the first byte of a character.
TEST_F(Uxp, BozukDosyaninNedeniGecerliUtf8) {
  const std::string icerik = R"({"plugins":[]})" "\xC3\xA7";
  dosya_yaz(ps, icerik);
  const std::string s = hata_metni("1.0");
  EXPECT_TRUE(s.starts_with("PS.json bozuk, dokunulmadı: ")) << s;
  EXPECT_TRUE(utf8_gecerli_mi(s)) << s;
  EXPECT_NE(s.find("\xEF\xBF\xBD"), std::string::npos) << s;
  EXPECT_EQ(dosya_oku(ps), icerik);
}

TEST_F(Uxp, KlasorVeYedekHatalari) {
  // "PluginsInfo" is a file: the folder of PS.json cannot be made, and nothing is written.
  dosya_yaz(g / "UXP/PluginsInfo", "dosya");
  EXPECT_EQ(hata_metni("1.0"), "klasör açılamadı: Not a directory (os error 20)");
  EXPECT_EQ(dosya_oku(g / "UXP/PluginsInfo"), "dosya");
  fs::remove(g / "UXP/PluginsInfo");

  // The backup's place is taken by a folder: PS.json stays as it was.
  dosya_yaz(ps, R"({"plugins":[]})");
  fs::create_directory(yedek);
  const std::string s = hata_metni("1.0");
  EXPECT_TRUE(s.starts_with("yedek alınamadı: ")) << s;
  EXPECT_TRUE(s.ends_with(")")) << s;
  EXPECT_EQ(dosya_oku(ps), R"({"plugins":[]})");
}

TEST_F(Uxp, SembolikBaglantiKalirHedefiDegisir) {
  const fs::path gercek = g / "baska/yer/PS.json";
  dosya_yaz(gercek, R"({"plugins":[]})");
  fs::permissions(gercek, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_directories(ps.parent_path());
  fs::create_symlink("../../../baska/yer/PS.json", ps);

  ASSERT_EQ(hata_metni("1.0"), "başarılı");
  EXPECT_TRUE(fs::is_symlink(ps));
  EXPECT_EQ(fs::read_symlink(ps), "../../../baska/yer/PS.json");
  EXPECT_EQ(dosya_oku(gercek), R"({"plugins":[)" + kayit("1.0") + "]}");
  EXPECT_EQ(fs::status(gercek).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::is_symlink(yedek));
  EXPECT_EQ(dosya_oku(yedek), R"({"plugins":[]})");
  EXPECT_EQ(icerik(gercek.parent_path()), std::vector<std::string>{"PS.json"});
  EXPECT_EQ(icerik(ps.parent_path()), (std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"}));
}

TEST_F(Uxp, YazilamazsaEskiIcerikYerinde) {
  // A link whose target lies under a plain file: nothing can be created there.
  fs::create_directories(ps.parent_path());
  dosya_yaz(g / "dosya", "x");
  fs::create_symlink(g / "dosya/PS.json", ps);
  EXPECT_EQ(hata_metni("1.0"), "PS.json yazılamadı: Not a directory (os error 20)");
  EXPECT_TRUE(fs::is_symlink(ps));
  EXPECT_FALSE(fs::exists(yedek));
  fs::remove(ps);

  // The new content does not fit under the file-size limit, while the backup of the short
  // old content does: the old PS.json must survive whole.
  const std::string eski = R"({"plugins":[]})";
  dosya_yaz(ps, eski);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit onceki{};
  ::getrlimit(RLIMIT_FSIZE, &onceki);
  rlimit sinir = onceki;
  sinir.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &sinir), 0);
  const std::string s = hata_metni("1.0");
  ::setrlimit(RLIMIT_FSIZE, &onceki);
  EXPECT_EQ(s, "PS.json yazılamadı: File too large (os error 27)");
  EXPECT_EQ(dosya_oku(ps), eski);
  EXPECT_EQ(dosya_oku(yedek), eski);
  EXPECT_EQ(icerik(ps.parent_path()), (std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"}));
}

// The rules below are the ones an ordinary user meets; as root the tests hand the files to
// one and run the registration in a child with that user's rights.
mode_t izinler(const fs::path& p) { return static_cast<mode_t>(fs::status(p).permissions()) & 07777; }

mode_t maske() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

TEST_F(Uxp, SaltOkunurPsJsonYerineYenisiKonmaz) {
  const std::string eski = R"({"plugins":[]})";
  dosya_yaz(ps, eski);
  fs::permissions(ps, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto iki_kez = [&] { return hata_metni("1.0") + "|" + hata_metni(std::nullopt); };
  // The second attempt meets the backup the first one made: it must not be read-only.
  EXPECT_EQ(test::siradan_kullanicida(g.yol(), iki_kez),
            "PS.json yazılamadı: Permission denied (os error 13)|PS.json yazılamadı: Permission denied (os error 13)");
  EXPECT_EQ(dosya_oku(ps), eski);
  EXPECT_EQ(izinler(ps), 0444);
  EXPECT_EQ(dosya_oku(yedek), eski);
  EXPECT_EQ(izinler(yedek), 0644 & ~maske());
  EXPECT_EQ(icerik(ps.parent_path()), (std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"}));

  // Once the user allows it, the registry is written and keeps its own rights.
  fs::permissions(ps, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(test::siradan_kullanicida(g.yol(), [&] { return hata_metni("1.0"); }), "başarılı");
  EXPECT_EQ(dosya_oku(ps), R"({"plugins":[)" + kayit("1.0") + "]}");
  EXPECT_EQ(izinler(ps), 0644);
}

TEST_F(Uxp, YedekSiradanIzinliYeniDosyadir) {
  // A registry only its owner may read, and a read-only backup left by an older version.
  const std::string eski = R"({"plugins":[],"x":1})";
  dosya_yaz(ps, eski);
  fs::permissions(ps, fs::perms::owner_read | fs::perms::owner_write);
  dosya_yaz(yedek, "eski yedek");
  fs::permissions(yedek, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(test::siradan_kullanicida(g.yol(), [&] { return hata_metni("1.0"); }), "başarılı");
  EXPECT_EQ(dosya_oku(yedek), eski);
  EXPECT_EQ(izinler(yedek), 0644 & ~maske());
  EXPECT_EQ(izinler(ps), 0600);
  EXPECT_EQ(icerik(ps.parent_path()), (std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"}));
}

TEST_F(Uxp, YeniDosyaAlmayanKlasordePsJsonYerindeYazilir) {
  const std::string eski = R"({"plugins":[]})";
  const fs::path klasor = ps.parent_path();
  const auto klasoru_kilitle = [&](bool kilitli) {
    fs::permissions(klasor, kilitli ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
  };
  std::signal(SIGXFSZ, SIG_IGN);
  const struct {
    const char* ad;
    bool yedek_var;
    bool ps_yazilabilir;
    rlim_t boy_siniri;  // 0: none
    std::string beklenen, ps_sonra;
  } durumlar[] = {
      {"yedek yerinde de yazılır", true, true, 0, "başarılı", R"({"plugins":[)" + kayit("1.0") + "]}"},
      {"yeni yedek yapılamaz", false, true, 0, "yedek alınamadı: Permission denied (os error 13)", eski},
      {"salt okunur PS.json", true, false, 0, "PS.json yazılamadı: Permission denied (os error 13)", eski},
      // The new registry is longer than the limit: the short old one is written back.
      {"yarıda kalan yazma", true, true, 64, "PS.json yazılamadı: File too large (os error 27)", eski},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    if (fs::exists(klasor)) klasoru_kilitle(false);
    fs::remove(yedek);
    dosya_yaz(ps, eski);
    fs::permissions(ps, d.ps_yazilabilir ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::owner_read);
    if (d.yedek_var) dosya_yaz(yedek, "eski yedek");
    klasoru_kilitle(true);
    const std::string s = test::siradan_kullanicida(g.yol(), [&] {
      if (d.boy_siniri != 0) {
        const rlimit sinir{d.boy_siniri, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &sinir) != 0) return std::string("setrlimit");
      }
      return hata_metni("1.0");
    });
    EXPECT_EQ(s, d.beklenen);
    EXPECT_EQ(dosya_oku(ps), d.ps_sonra);
    const std::vector<std::string> beklenen_adlar =
        d.yedek_var ? std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"} : std::vector<std::string>{"PS.json"};
    if (d.yedek_var) {
      EXPECT_EQ(dosya_oku(yedek), eski);
    }
    EXPECT_EQ(icerik(klasor), beklenen_adlar);
  }
  klasoru_kilitle(false);
}

TEST_F(Uxp, DogrulanamazsaYedekGeriKonur) {
  // A version that is no UTF-8 is written with U+FFFD and so never reads back as itself.
  const std::string eski = R"({"plugins":[{"pluginId":"a"}]})";
  dosya_yaz(ps, eski);
  EXPECT_EQ(hata_metni("1.0\xFF"), "PS.json doğrulanamadı, eski hali geri konuldu");
  EXPECT_EQ(dosya_oku(ps), eski);
  EXPECT_EQ(dosya_oku(yedek), eski);
  EXPECT_EQ(icerik(ps.parent_path()), (std::vector<std::string>{"PS.json", "PS.json.lumikarta-yedek"}));

  // Without a registry before, there is no backup to put back: the same text.
  fs::remove(ps);
  fs::remove(yedek);
  EXPECT_EQ(hata_metni("1.0\xFF"), "PS.json doğrulanamadı, eski hali geri konuldu");
  EXPECT_FALSE(fs::exists(yedek));
}

TEST_F(Uxp, KuruluSurum) {
  const fs::path harici = g / "UXP/Plugins/External";
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt);
  const auto kayit_ile = [&](const std::string& girdiler) { dosya_yaz(ps, R"({"plugins":[)" + girdiler + "]}"); };
  kayit_ile(R"({"pluginId":"com.lumikarta.sarnilova","versionString":"1.0 "})");
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt) << "no folder";
  dosya_yaz(harici / "com.lumikarta.sarnilova_1.0 /manifest.json", "{}");
  EXPECT_EQ(kurulu_surum(uxp), "1.0 ");

  kayit_ile(R"({"pluginId":"baska","versionString":"2"},{"pluginId":"com.lumikarta.sarnilova","versionString":1},)"
            R"({"pluginId":"com.lumikarta.sarnilova","versionString":"1.0 "})");
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt) << "only the first entry of ours counts";

  fs::create_directories(harici / "com.lumikarta.sarnilova_3/manifest.json");
  kayit_ile(R"({"pluginId":"com.lumikarta.sarnilova","versionString":"3"},{"pluginId":"com.lumikarta.sarnilova","versionString":"1.0 "})");
  EXPECT_EQ(kurulu_surum(uxp), "3") << "any kind of manifest.json counts";

  dosya_yaz(harici / "com.lumikarta.sarnilova_4/yok.json", "{}");
  kayit_ile(R"({"pluginId":"com.lumikarta.sarnilova","versionString":"4"})");
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt);

  // A NUL would cut the name short at the folder of "0.8.5", which is there.
  dosya_yaz(harici / "com.lumikarta.sarnilova_0.8.5/manifest.json", "{}");
  kayit_ile(R"({"pluginId":"com.lumikarta.sarnilova","versionString":"0.8.5\u0000zzz"})");
  EXPECT_EQ(kurulu_surum(uxp), std::nullopt);

  for (const char* bozuk : {R"({"plugins":null})", "null", "{", R"({"plugins":{}})"}) {
    dosya_yaz(ps, bozuk);
    EXPECT_EQ(kurulu_surum(uxp), std::nullopt) << bozuk;
  }
}

}  // namespace
}  // namespace lk
