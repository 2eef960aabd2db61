#include "cekirdek/uxp.hpp"

#include <sys/stat.h>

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
  auto metin = metin_dosyasi_oku(yol);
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
    return v->get<std::string>();
  }
  return std::nullopt;
}

std::optional<std::string> kurulu_surum(const UxpKlasoru& uxp) {
  auto surum = kayitli_surum(uxp);
  if (!surum || !var_mi(eklenti_klasoru(uxp, *surum) / "manifest.json")) return std::nullopt;
  return surum;
}

}  // namespace lk
