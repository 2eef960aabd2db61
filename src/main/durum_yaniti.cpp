/*
 * Turns the start mode and the gathered Durum into the record the page reads at start.
 */
#include "main/durum_yaniti.hpp"

namespace lk {

std::string_view kip_metni(Kip kip) {
  // Kip::kur breaks out to the final return, so any value that is none of the named ones also
  // reads "kur".
  switch (kip) {
    case Kip::guncelle:
      return "guncelle";
    case Kip::kaldir:
      return "kaldir";
    case Kip::kur:
      break;
  }
  return "kur";
}

Kip kip_bul(std::span<const std::string> argumanlar, bool guncelle_kipi) {
  // A separate first pass makes "--kaldir" win wherever it stands: ["--guncelle", "--kaldir"]
  // gives kaldir.
  for (const auto& a : argumanlar) {
    if (a == "--kaldir") return Kip::kaldir;
  }
  if (guncelle_kipi) return Kip::guncelle;
  const std::string sema_oneki = std::string(URL_SEMASI) + "://";
  for (const auto& a : argumanlar) {
    if (a == "--guncelle" || a.starts_with(sema_oneki)) return Kip::guncelle;
  }
  return Kip::kur;
}

nlohmann::ordered_json durum_json(const Durum& durum) {
  nlohmann::ordered_json photoshoplar = nlohmann::ordered_json::array();
  for (const auto& ps : durum.photoshoplar) {
    nlohmann::ordered_json kayit;
    kayit["ad"] = ps.ad;
    kayit["yol"] = ps.yol;
    photoshoplar.push_back(std::move(kayit));
  }
  nlohmann::ordered_json j;
  j["mod_"] = std::string(kip_metni(durum.mod));
  j["paket"] = durum.paket;
  // No installed version gives JSON null rather than dropping the key.
  j["kurulu"] = durum.kurulu ? nlohmann::ordered_json(*durum.kurulu) : nlohmann::ordered_json(nullptr);
  j["photoshoplar"] = std::move(photoshoplar);
  j["acik"] = durum.acik;
  j["arm"] = durum.arm;
  j["platform"] = durum.platform;
  return j;
}

}  // namespace lk
