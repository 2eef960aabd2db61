#include "cekirdek/uxp.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cekirdek/json_okuma.hpp"
#include "cekirdek/surum.hpp"
#include "ortak/dosya.hpp"
#include "ortak/ev.hpp"
#include "ortak/metin.hpp"
#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"

namespace lk {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json taze_belge() { return json{{"plugins", json::array()}}; }

// What kind of file that is not a regular one `mod` describes, for the message.
const char* dosya_turu(mode_t mod) {
  if (S_ISFIFO(mod)) return "adlandırılmış boru";
  if (S_ISCHR(mod) || S_ISBLK(mod)) return "aygıt";
  if (S_ISSOCK(mod)) return "soket";
  return "bilinmeyen tür";
}

// Whether the file behind `st` may be read as the registry; fails with the cause.
Sonuc<void> kayit_dosyasi_mi(const struct stat& st) {
  // A folder keeps the system's own wording, as the read of it would give.
  if (S_ISDIR(st.st_mode)) return hata(os_hata_metni(EISDIR));
  if (!S_ISREG(st.st_mode)) return hata(std::string("düzenli dosya değil (") + dosya_turu(st.st_mode) + ")");
  if (static_cast<std::uint64_t>(st.st_size) > PS_JSON_SINIRI) return hata("dosya 64 MiB sınırını aşıyor");
  return {};
}

// The registry's bytes, only from a regular file (links followed) of at most PS_JSON_SINIRI
// bytes: a FIFO would block the reader, on the window's own thread for `durum`, and a link to
// a device such as /dev/zero would be read until memory ran out. The type is looked at before
// anything is opened (opening some devices already does something); the file is then opened
// without waiting and looked at again through the descriptor, and never more than the limit is
// read, should it be swapped or grow in between.
Sonuc<std::string> kayit_oku(const fs::path& yol) {
  struct stat st {};
  if (::stat(yol.c_str(), &st) != 0) return hata(son_os_hatasi());
  if (auto s = kayit_dosyasi_mi(st); !s) return hata(s.error());
  const int fd = ::open(yol.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return hata(son_os_hatasi());
  auto oku = [&]() -> Sonuc<std::string> {
    if (::fstat(fd, &st) != 0) return hata(son_os_hatasi());
    if (auto s = kayit_dosyasi_mi(st); !s) return hata(s.error());
    std::string icerik;
    icerik.reserve(static_cast<std::size_t>(st.st_size));
    char tampon[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, tampon, sizeof tampon);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return hata(son_os_hatasi());
      if (n == 0) break;
      if (icerik.size() + static_cast<std::size_t>(n) > PS_JSON_SINIRI) return hata("dosya 64 MiB sınırını aşıyor");
      icerik.append(tampon, static_cast<std::size_t>(n));
    }
    if (!utf8_gecerli_mi(icerik)) return hata(std::string(GECERSIZ_UTF8));
    return icerik;
  };
  auto sonuc = oku();
  ::close(fd);
  return sonuc;
}

bool bizim_kayit_mi(const json& girdi) {
  if (!girdi.is_object()) return false;
  const auto kimlik = girdi.find("pluginId");
  return kimlik != girdi.end() && kimlik->is_string() && kimlik->get_ref<const std::string&>() == EKLENTI_KIMLIGI;
}

json eklenti_kaydi(const UxpKlasoru& uxp, std::string_view surum) {
  const std::string ayrac = uxp.ters_bolu ? "\\" : "/";
  // What goes into the host's file is valid UTF-8 whatever the caller passed.
  const std::string v = utf8_kayipli(surum);
  return json{
      {"hostMinVersion", "24.0.0"},
      {"name", "LumiKarta Sarni"},
      {"path", "$localPlugins" + ayrac + "External" + ayrac + std::string(EKLENTI_KIMLIGI) + "_" + v},
      {"pluginId", EKLENTI_KIMLIGI},
      {"status", "enabled"},
      {"type", "uxp"},
      {"versionString", v},
  };
}

// Read back after a rewrite: exactly one entry of ours with that version, or none at all.
bool dogrula(const fs::path& p, std::optional<std::string_view> surum) {
  const auto belge = ps_json_oku(p);
  if (!belge) return false;
  std::vector<const json*> bizimkiler;
  if (belge->is_object()) {
    const auto liste = belge->find("plugins");
    if (liste != belge->end() && liste->is_array()) {
      for (const json& g : *liste) {
        if (bizim_kayit_mi(g)) bizimkiler.push_back(&g);
      }
    }
  }
  if (!surum) return bizimkiler.empty();
  if (bizimkiler.size() != 1) return false;
  const auto v = bizimkiler[0]->find("versionString");
  return v != bizimkiler[0]->end() && v->is_string() && v->get_ref<const std::string&>() == *surum;
}

}  // namespace

Sonuc<UxpKlasoru> uxp_klasoru() {
  const auto ev = ev_klasoru();
  if (!ev) return hata(ev.error());
  return UxpKlasoru{*ev / "Library" / "Application Support" / "Adobe" / "UXP", false};
}

fs::path ps_json_yolu(const UxpKlasoru& uxp) { return uxp.yol / "PluginsInfo" / "v1" / "PS.json"; }

fs::path harici_klasoru(const UxpKlasoru& uxp) { return uxp.yol / "Plugins" / "External"; }

fs::path eklenti_klasoru(const UxpKlasoru& uxp, std::string_view surum) {
  return harici_klasoru(uxp) / (std::string(EKLENTI_KIMLIGI) + "_" + std::string(surum));
}

Sonuc<json> ps_json_oku(const fs::path& yol) {
  if (!var_mi(yol)) return taze_belge();
  auto metin = kayit_oku(yol);
  if (!metin) return hata("PS.json okunamadı: " + metin.error());

  std::string_view govde = *metin;
  while (govde.starts_with(BOM)) govde.remove_prefix(BOM.size());
  if (hep_bosluk_mu(govde)) return taze_belge();

  auto belge = json_coz(govde);
  if (!belge) return hata("PS.json bozuk, dokunulmadı: " + belge.error());
  if (belge->is_null()) return belge;
  if (belge->is_object()) {
    const auto liste = belge->find("plugins");
    if (liste == belge->end() || liste->is_array() || liste->is_null()) return belge;
  }
  return hata("PS.json beklenmeyen biçimde, dokunulmadı");
}

std::string ps_json_metni(const json& belge) {
  // Every string in a document read by ps_json_oku or built here is valid UTF-8, so the
  // strict writer never throws.
  return belge.dump(-1, ' ', false, json::error_handler_t::strict);
}

Sonuc<void> ps_json_guncelle(const UxpKlasoru& uxp, std::optional<std::string_view> surum) {
  const fs::path p = ps_json_yolu(uxp);
  auto belge = ps_json_oku(p);
  if (!belge) return hata(belge.error());

  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  if (ec) return hata("klasör açılamadı: " + os_hata_metni(ec));

  fs::path yedek = p;
  yedek.replace_extension("json.lumikarta-yedek");
  if (var_mi(p)) {
    // A new file with ordinary rights: a read-only PS.json must not make every later backup
    // read-only too.
    const auto eski = dosya_oku(p);
    if (!eski) return hata("yedek alınamadı: " + eski.error());
    if (auto s = yeni_dosya_olarak_yaz(yedek, *eski); !s) return hata("yedek alınamadı: " + s.error());
  }

  json liste = json::array();
  if (belge->is_object()) {
    if (const auto eski = belge->find("plugins"); eski != belge->end() && eski->is_array()) {
      for (json& g : *eski) {
        if (!bizim_kayit_mi(g)) liste.push_back(std::move(g));
      }
    }
  }
  if (surum) liste.push_back(eklenti_kaydi(uxp, *surum));
  if (belge->is_null()) *belge = json::object();
  (*belge)["plugins"] = std::move(liste);

  std::string metin;
  try {
    metin = ps_json_metni(*belge);
  } catch (const json::exception& e) {
    return hata(std::string("PS.json yazılamadı: ") + e.what());
  }
  if (auto s = dosyayi_degistir(p, metin); !s) return hata("PS.json yazılamadı: " + s.error());

  if (dogrula(p, surum)) return {};
  if (var_mi(yedek)) {
    // Put back what the host had; if even that fails there is nothing better left to try.
    if (auto eski = dosya_oku(yedek)) (void)dosyayi_degistir(p, *eski);
  }
  return hata("PS.json doğrulanamadı, eski hali geri konuldu");
}

std::optional<std::string> kayitli_surum(const UxpKlasoru& uxp) {
  const auto belge = ps_json_oku(ps_json_yolu(uxp));
  if (!belge || !belge->is_object()) return std::nullopt;
  const auto liste = belge->find("plugins");
  if (liste == belge->end() || !liste->is_array()) return std::nullopt;
  for (const json& g : *liste) {
    if (!bizim_kayit_mi(g)) continue;
    const auto v = g.find("versionString");
    if (v == g.end() || !v->is_string()) return std::nullopt;
    const std::string& surum = v->get_ref<const std::string&>();
    // A NUL would cut the folder's name short and find another version's folder.
    if (surum.find('\0') != std::string::npos) return std::nullopt;
    return surum;
  }
  return std::nullopt;
}

std::optional<std::string> kurulu_surum(const UxpKlasoru& uxp) {
  auto surum = kayitli_surum(uxp);
  if (!surum || !var_mi(eklenti_klasoru(uxp, *surum) / "manifest.json")) return std::nullopt;
  return surum;
}

}  // namespace lk
